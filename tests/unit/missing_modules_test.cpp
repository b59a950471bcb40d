// The advice in the box of modules that are not where the toolbar looks: the folder it looked
// in, and a start that finds them, with an installed folder as a shell takes it.
#include "Tbx/module_host/missing_modules.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

struct AdviceCase {
    const char* name;
    const char* modulesFolder;
    const char* missing;  // the names, separated by commas
    const char* installedFolder;
    const char* expected;
};

const AdviceCase kCases[] = {
    {"installed", "/home/ann/modules", "Kvo.exe,Hux.exe", "/usr/lib/velmo",
     "В папке «/home/ann/modules», где ищутся модули, нет: Kvo.exe, Hux.exe. Запустите Velmo "
     "из меню (раздел «Мультимедиа») или из его папки: cd /usr/lib/velmo && velmo."},
    {"installed where a shell needs quotes", "/tmp/modules", "Hux.exe",
     "/home/ann/my apps/lib/velmo",
     "В папке «/tmp/modules», где ищутся модули, нет: Hux.exe. Запустите Velmo из меню (раздел "
     "«Мультимедиа») или из его папки: cd '/home/ann/my apps/lib/velmo' && velmo."},
    {"a quote in the folder", "/tmp/modules", "Kvo.exe", "/opt/ann's/lib/velmo",
     "В папке «/tmp/modules», где ищутся модули, нет: Kvo.exe. Запустите Velmo из меню (раздел "
     "«Мультимедиа») или из его папки: cd '/opt/ann'\\''s/lib/velmo' && velmo."},
    {"no installation to name", "/src/build/modules", "Kvo.exe,Hux.exe", "",
     "В папке «/src/build/modules», где ищутся модули, нет: Kvo.exe, Hux.exe. Запустите Velmo "
     "из меню (раздел «Мультимедиа») или из папки, в которой лежит папка modules с модулями."},
};

TEST(MissingModulesAdvice, NamesTheFolderTheMissingModulesAndAStartThatFindsThem) {
    for (const AdviceCase& c : kCases) {
        EXPECT_EQ(
            velmo::MissingModulesAdvice(QString::fromUtf8(c.modulesFolder),
                                        QString::fromUtf8(c.missing).split(u',').replaceInStrings(
                                            QStringLiteral(" "), QString()),
                                        QString::fromUtf8(c.installedFolder))
                .toStdString(),
            c.expected)
            << c.name;
    }
}

// Only the module files that the folder lacks are named: one of two, both, or none.
TEST(MissingModulesIn, NamesTheModuleFilesNotInTheFolder) {
    const struct {
        const char* name;
        const char* present;  // file names, separated by spaces
        const char* missing;
    } cases[] = {
        {"none there", "", "Kvo.exe Hux.exe"},
        {"the player there", "Kvo.exe", "Hux.exe"},
        {"the 3D module there", "Hux.exe other.exe", "Kvo.exe"},
        {"both there", "Kvo.exe Hux.exe", ""},
    };
    const auto names = [](const char* text) {
        return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        for (const QString& file : names(c.present)) {
            QFile made(folder.filePath(file));
            ASSERT_TRUE(made.open(QIODevice::WriteOnly)) << c.name;
        }
        EXPECT_EQ(velmo::MissingModulesIn(folder.path()), names(c.missing)) << c.name;
    }
}

}  // namespace
