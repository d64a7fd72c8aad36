#include "qeltinstallpictures.h"
#include "qeltpixmap.h"
#include "qelttestenvironment.h"

namespace {

struct CompiledInPicture {
    const char* name;
    int width;
    int height;
    bool alpha;
};

const CompiledInPicture kPictures[] = {
    {"qelt.png", 34, 34, true},
    {"defsidebar.png", 162, 312, false},
    {"setup.png", 32, 32, true},
    {"setup_box.png", 32, 32, true},
    {"setup_uninstalled.png", 32, 32, true},
    {"setup_installing.png", 32, 32, true},
    {"setup_pending.png", 32, 32, true},
    {"setup_ok.png", 32, 32, true},
    {"setup_fail.png", 32, 32, true},
    {"sidebar.png", 162, 312, false},
};

class InstallPicturesTest : public IsolatedTest {};

TEST_F(InstallPicturesTest, EveryCompiledInPictureLoadsWithItsSizeAndAlpha)
{
    qeltRegisterInstallPictures();
    qeltRegisterInstallPictures();
    for (const CompiledInPicture& expected : kPictures) {
        const QPixmap picture = qeltLoadPixmap(expected.name);
        ASSERT_FALSE(picture.isNull()) << expected.name;
        EXPECT_EQ(QSize(expected.width, expected.height), picture.size()) << expected.name;
        EXPECT_EQ(expected.alpha, picture.hasAlphaChannel()) << expected.name;
    }
    EXPECT_TRUE(qeltLoadPixmap("setup_unknown.png").isNull());
}

} // namespace
