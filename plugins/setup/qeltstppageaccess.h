#pragma once

// How a setup page reaches what it shares with the plug-in, the install
// action and the other pages: the names everything is published under,
// typed look-ups that answer null when there is nothing to find, and the
// widgets every page builds alike.

#include <QLatin1String>
#include <QSizePolicy>
#include <QString>
#include <Qt>

class QLabel;
class QVBoxLayout;
class QWidget;
class TPayload;
class TQeltFreeDiskSpaceMonitorCollection;
class TQeltPluginAction;
class TQeltPluginPage;
class TStpListView;
class TStpManager;

// Pointer symbols. None of them owns what it points to.
// The plug-in's TStpManager.
inline constexpr QLatin1String kStpSetupManagerSymbol{"SetupManager"};
// The install action's TPayload; there only when the program's payload opened.
inline constexpr QLatin1String kStpPayloadSymbol{"__payload__"};
// The install action's TQeltFreeDiskSpaceMonitorCollection.
inline constexpr QLatin1String kStpFreeSpaceMonitorsSymbol{"FreeSpaceMonitors"};

// Values one part of setup leaves for another.
// Global string: the directory the payload is extracted into, chosen by the
// Temporary-directory page.
inline constexpr QLatin1String kStpTmpPathSymbol{"tmp_path"};
// Global string: the deepest directory of tmp_path that was there before
// setup created the rest; nothing above it is ever removed.
inline constexpr QLatin1String kStpTmpPathExistSymbol{"tmp_path_exist"};
// The install action's integer: not 0 keeps the extracted files after the run.
inline constexpr QLatin1String kStpTmpRemoveFilesSymbol{"tmp_remove_files"};
// The install action's string: where the documentation goes, stored by the
// destination page for the documentation handler.
inline constexpr QLatin1String kStpDestinationPathSymbol{"destination_path"};
// The install action's integer: the megabytes the documentation needs,
// stored by the documentation handler for the destination page.
inline constexpr QLatin1String kStpSrcSizeSymbol{"src_size"};

// The setup manager of the page's plug-in; null without a page, an action,
// a plug-in or the symbol.
TStpManager* stpSetupManager(const TQeltPluginPage* page);
// The payload of the running program; null without an action or when the
// payload did not open.
TPayload* stpPayload(const TQeltPluginAction* action);
// The disk-space monitors; null without an action.
TQeltFreeDiskSpaceMonitorCollection* stpFreeSpaceMonitors(const TQeltPluginAction* action);

// Whether Back from the page shown now leads to another page of the task.
// The first page's entry is the home page, which the installer never shows:
// it would only start the task again and come back to the same page.
bool stpHasPageBefore(const TQeltPluginPage* page);

// The column that holds a page's controls ("mainLayout"), 6 pixels from the
// frame's edges and between its rows.
QVBoxLayout* stpPageLayout(QWidget* frame);
// A label that wraps its text at the page's width, at the top left. The
// format is the caller's choice because it is a safety one: a text that
// carries a path, a product name or an installer's message must be plain,
// or the label may take it for markup.
QLabel* stpWrappedLabel(QWidget* parent, const QString& name, Qt::TextFormat format,
                        QSizePolicy::Policy horizontal = QSizePolicy::Expanding,
                        QSizePolicy::Policy vertical = QSizePolicy::Preferred);
// The component list of the List and Component pages ("handlerlist"): one
// column of rows in handler order, without header or tree lines, taking the
// height the page leaves.
TStpListView* stpHandlerList(QWidget* parent);
// A message in red for a rich-text label; what the caller fills into html
// is escaped already.
QString stpRedText(const QString& html);
