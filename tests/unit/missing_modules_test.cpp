// The advice in the box of modules that are not where the toolbar looks: the folder it looked
// in, and a start that finds them, with an installed folder as a shell takes it.
#include "Tbx/module_host/missing_modules.h"

#include <gtest/gtest.h>

namespace {

struct AdviceCase {
    const char* name;
    const char* modulesFolder;
    const char* installedFolder;
    const char* expected;
};

const AdviceCase kCases[] = {
    {"installed", "/home/ann/modules", "/usr/lib/velmo",
     "Модули ищутся в папке «/home/ann/modules», но их там нет. Запустите Velmo из меню (раздел "
     "«Мультимедиа») или из его папки: cd /usr/lib/velmo && velmo."},
    {"installed where a shell needs quotes", "/tmp/modules", "/home/ann/my apps/lib/velmo",
     "Модули ищутся в папке «/tmp/modules», но их там нет. Запустите Velmo из меню (раздел "
     "«Мультимедиа») или из его папки: cd '/home/ann/my apps/lib/velmo' && velmo."},
    {"a quote in the folder", "/tmp/modules", "/opt/ann's/lib/velmo",
     "Модули ищутся в папке «/tmp/modules», но их там нет. Запустите Velmo из меню (раздел "
     "«Мультимедиа») или из его папки: cd '/opt/ann'\\''s/lib/velmo' && velmo."},
    {"no installation to name", "/src/build/modules", "",
     "Модули ищутся в папке «/src/build/modules», но их там нет. Запустите Velmo из меню (раздел "
     "«Мультимедиа») или из папки, в которой лежит папка modules с модулями."},
};

TEST(MissingModulesAdvice, NamesTheFolderAndAStartThatFindsThem) {
    for (const AdviceCase& c : kCases) {
        EXPECT_EQ(velmo::MissingModulesAdvice(QString::fromUtf8(c.modulesFolder),
                                              QString::fromUtf8(c.installedFolder))
                      .toStdString(),
                  c.expected)
            << c.name;
    }
}

}  // namespace
