// The standard dialogs in the language of the user's locale, the tool windows' own Russian
// captions as they are. Each locale is tried in a fresh process of this program, since Qt reads
// the system locale from the environment once.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "Tbx/texture.h"
#include "Tbx/widgets/open_dialog.h"
#include "qt_translations.h"
#include "velmo_application.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char kProbe[] = "VELMO_TRANSLATION_PROBE";

QString ButtonText(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which)->text();
}

// What a user of this locale reads, one text a line: the open dialog's Open and Cancel, the
// colour dialog's Cancel, the texture window's title and first caption.
int PrintTexts() {
    velmo::LoadQtTranslations();
    velmo::OpenDialog open(u"All|*.*"_s, nullptr);
    QColorDialog color;
    color.setOption(QColorDialog::DontUseNativeDialog);
    QWidget toolbar;
    velmo::TfTexture texture(&toolbar);
    const QStringList texts = {
        ButtonText(&open, QDialogButtonBox::Open),
        ButtonText(&open, QDialogButtonBox::Cancel),
        ButtonText(&color, QDialogButtonBox::Cancel),
        texture.windowTitle(),
        texture.findChild<QLabel*>(u"lbTexture"_s)->text(),
    };
    std::fputs(texts.join(u'\n').toUtf8().constData(), stdout);
    return 0;
}

}  // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void dialogsSpeakTheLocalesLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("texts");
        const QStringList own = {u"Текстурирование"_s, u"Основная текстура"_s};
        QTest::newRow("Russian") << u"ru_RU.UTF-8"_s
                                 << QStringList({u"&Открыть"_s, u"Отмена"_s, u"Отмена"_s}) + own;
        QTest::newRow("English") << u"en_US.UTF-8"_s
                                 << QStringList({u"&Open"_s, u"Cancel"_s, u"Cancel"_s}) + own;
        QTest::newRow("no translation")
            << u"C"_s << QStringList({u"&Open"_s, u"Cancel"_s, u"Cancel"_s}) + own;
    }

    void dialogsSpeakTheLocalesLanguage() {
        QFETCH(QString, lang);
        QFETCH(QStringList, texts);
        QTemporaryDir config;
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(u"LANG"_s, lang);
        environment.insert(QString::fromLatin1(kProbe), u"1"_s);
        environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n'), texts);
    }
};

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    velmo::VelmoApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kProbe)) {
        return PrintTexts();
    }
    QtTranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "qt_translations_test.moc"
