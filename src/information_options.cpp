#include "information_options.h"

#include <QCoreApplication>
#include <cstdio>
#include <string_view>

#include "qt_translations.h"

namespace velmo {

namespace {

void Print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

}  // namespace

std::optional<int> AnswerInformationOption(int argc, char** argv) {
    if (argc != 2) {
        return std::nullopt;
    }
    const std::string_view option = argv[1];
    if (option != "--help" && option != "--version") {
        return std::nullopt;
    }
    // No display is needed to print: the texts' catalogue on a plain application object.
    QCoreApplication application(argc, argv);
    LoadTranslations(UserUiLanguage());
    if (option == "--version") {
        Print(QStringLiteral("velmo " VELMO_VERSION "\n"));
        return 0;
    }
    Print(QCoreApplication::translate(
        "InformationOptions",
        "Использование: velmo [ФАЙЛ...]\n"
        "       velmo --help | --version\n"
        "\n"
        "Панель управления модульного просмотрщика Velmo. ФАЙЛЫ открываются, как если бы они\n"
        "были выбраны вместе в диалоге открытия; уже запущенной панели они передаются.\n"
        "\n"
        "  --help     показать эту справку и выйти\n"
        "  --version  показать версию и выйти\n"));
    return 0;
}

}  // namespace velmo
