#pragma once

// The pages of the real setup plug-in with the documentation kind
// registered, rooted at the test's directory, and file dialogs answered by
// the fixture's dialogAnswer().
#include "setuptest.h"

#include "qeltstpfiledialog.h"
#include "qeltstpplugin.h"
#include "qeltstptaviqdocshandler.h"

class DocsKindTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        TStpTaviqDocsHandler::registerHandler();
        stpSetFileDialogRunner(&answerDialog);
        createPlugin<TStpPlugin>().setRootPath(tempPath());
    }
    void TearDown() override
    {
        SetupTest::TearDown();
        stpSetFileDialogRunner(nullptr);
    }
};
