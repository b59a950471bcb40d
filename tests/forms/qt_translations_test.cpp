// Every caption, hint and name of the toolbar and its tool windows, and Qt's own dialogs, in the
// language of the user's locale. Each locale is tried in a fresh process of this program, since
// the language is chosen from the environment once, at start-up.
#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>

#include "Tbx/desktop/session_messages.h"
#include "Tbx/dialogs/env.h"
#include "Tbx/dialogs/fx.h"
#include "Tbx/dialogs/texture.h"
#include "Tbx/dialogs/visual.h"
#include "Tbx/module_host/module_fate.h"
#include "Tbx/module_host/module_launcher.h"
#include "Tbx/widgets/open_dialog.h"
#include "qt_translations.h"
#include "support/toolbar_fixture.h"
#include "support/toolbar_modules.h"
#include "support/wired_toolbar.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char kProbe[] = "VELMO_TRANSLATION_PROBE";
constexpr int kSwitchTimeout = 10000;

using Texts = std::map<QString, QString>;

QString ButtonText(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which)->text();
}

// The titled and captioned children of a window: labels, buttons with a text (the folder
// buttons show a glyph), group boxes, table cells.
void AddWindowTexts(const QString& window, QWidget* form, Texts& texts) {
    texts[window + u" title"_s] = form->windowTitle();
    for (QWidget* child : form->findChildren<QWidget*>()) {
        const QString key = window + u' ' + child->objectName();
        if (child->objectName().isEmpty()) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(child)) {
            texts[key] = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(child);
                   button != nullptr && !button->text().isEmpty()) {
            texts[key] = button->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            texts[key] = group->title();
        } else if (auto* table = qobject_cast<QTableWidget*>(child)) {
            for (int column = 0; column < table->columnCount(); ++column) {
                texts[key + u" head %1"_s.arg(column)] =
                    table->horizontalHeaderItem(column)->text();
                for (int row = 0; row < table->rowCount(); ++row) {
                    texts[key + u" %1,%2"_s.arg(row).arg(column)] =
                        table->item(row, column)->text();
                }
            }
        }
    }
}

// The toolbar's hints and names at start, after a click on each toggle and in 3D mode.
void AddToolbarTexts(Texts& texts) {
    velmo::test::ToolbarSandbox sandbox;
    velmo::test::ModuleFolder modules(sandbox.workFolder());
    velmo::test::WiredToolbar form(std::make_unique<velmo::test::RecordingWaveOut>());
    form.show();
    const auto control = [&form](const char* name) {
        return form.findChild<QWidget*>(QLatin1String(name));
    };
    for (auto* label : form.findChildren<velmo::GlyphLabel*>()) {
        texts[u"hint "_s + label->objectName()] = label->hint();
    }
    for (auto* widget : form.findChildren<QWidget*>()) {
        if (!widget->accessibleName().isEmpty()) {
            texts[u"name "_s + widget->objectName()] = widget->accessibleName();
        }
    }
    texts[u"hint imgVolume"_s] = control("imgVolume")->toolTip();
    form.lbPlayClick();
    form.lbRepeatClick();
    form.lbVolumeClick();
    for (const char* toggled : {"lbPlay", "lbRepeat", "lbVolume"}) {
        texts[u"clicked "_s + QLatin1String(toggled)] = control(toggled)->toolTip();
    }
    form.odOpenCanClose(u"/models/ship.x"_s);
    QTRY_VERIFY_WITH_TIMEOUT(form.State().ActiveMode == velmo::mm3D, kSwitchTimeout);
    texts[u"3D hint imgVolume"_s] = control("imgVolume")->toolTip();
}

// What a user of this locale reads, one "what<TAB>text" a line.
int PrintTexts() {
    velmo::LoadTranslations(velmo::UserUiLanguage());
    Texts texts;
    AddToolbarTexts(texts);
    QWidget owner;
    velmo::RepeatTurns turns;
    velmo::TfVisual visual(&owner, turns);
    velmo::TfTexture texture(&owner);
    velmo::TfFX fx(&owner);
    velmo::TfEnv env(&owner, turns);
    AddWindowTexts(u"fVisual"_s, &visual, texts);
    AddWindowTexts(u"fTexture"_s, &texture, texts);
    AddWindowTexts(u"fFX"_s, &fx, texts);
    AddWindowTexts(u"fEnv"_s, &env, texts);
    velmo::OpenDialog open(u"All|*.*"_s, nullptr);
    QColorDialog color;
    color.setOption(QColorDialog::DontUseNativeDialog);
    texts[u"file dialog title"_s] = open.windowTitle();
    texts[u"file dialog open"_s] = ButtonText(&open, QDialogButtonBox::Open);
    texts[u"file dialog cancel"_s] = ButtonText(&open, QDialogButtonBox::Cancel);
    texts[u"colour dialog title"_s] = color.windowTitle();
    texts[u"colour dialog cancel"_s] = ButtonText(&color, QDialogButtonBox::Cancel);
    using Kind = velmo::ProcessState::Kind;
    texts[u"module failed"_s] = velmo::ModuleEndedText("Kvo.exe", {Kind::kExited, 3});
    // The signal's name after the colon is the system's, in the locale's words.
    texts[u"module killed"_s] =
        velmo::ModuleEndedText("Kvo.exe", {Kind::kSignalled, 9}).section(u':', 0, 0);
    // The system's reason after the colon is in the locale's words.
    texts[u"module not started"_s] =
        velmo::StartFailedText("/opt/velmo/modules/Kvo.exe", "").section(u':', 0, 0);
    texts[u"start: no answer"_s] = velmo::NoAnswerMessage();
    texts[u"start: unreachable"_s] = velmo::UnreachableMessage();
    QStringList lines;
    for (const auto& [what, text] : texts) {
        lines << what + u'\t' + text;
    }
    std::fputs(lines.join(u'\n').toUtf8().constData(), stdout);
    return 0;
}

Texts TextsUnder(const QString& lang) {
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
    Texts texts;
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
        return texts;
    }
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        texts[line.left(tab)] = line.mid(tab + 1);
    }
    return texts;
}

struct Shown {
    const char16_t* what;
    const char16_t* russian;
    const char16_t* english;
};

// Every text a user reads, as the product has always shown it and in English.
constexpr Shown kShown[] = {
    {u"hint lbPlay", u"Приостановить", u"Pause"},
    {u"hint lbStop", u"Остановить", u"Stop"},
    {u"hint lbLast", u"", u""},
    {u"hint lbNext", u"", u""},
    {u"hint lbOpen", u"Открыть", u"Open"},
    {u"hint lbExit", u"Выход", u"Exit"},
    {u"hint lbMinimize", u"Свернуть", u"Minimise"},
    {u"hint lbMaximize", u"", u""},
    {u"hint lbOptions", u"Настройки", u"Settings"},
    {u"hint lbSave", u"", u""},
    {u"hint lbRepeat", u"Отключить повторение", u"Turn repeat off"},
    {u"hint lbVolume", u"Отключить звук", u"Turn sound off"},
    {u"hint lbFilename", u"", u""},
    {u"hint lbVisual", u"Визулальные настройки", u"Visual settings"},
    {u"hint lbFX", u"Эффекты", u"Effects"},
    {u"hint lbTexture", u"Текстурирование", u"Texturing"},
    {u"hint lbEnv", u"Настройки среды", u"Environment settings"},
    {u"hint imgVolume", u"Громкость", u"Volume"},
    {u"3D hint imgVolume", u"Приближение", u"Zoom"},
    {u"clicked lbPlay", u"Воспроизвести", u"Play"},
    {u"clicked lbRepeat", u"Включить повторение", u"Turn repeat on"},
    {u"clicked lbVolume", u"Включить звук", u"Turn sound on"},
    {u"name lbPlay", u"Воспроизвести", u"Play"},
    {u"name lbLast", u"Перейти к предыдущему", u"Go to previous"},
    {u"name lbNext", u"Перейти к следующему", u"Go to next"},
    {u"name lbMaximize", u"Развернуть", u"Maximise"},
    {u"name lbSave", u"Сохранить", u"Save"},
    {u"name lbFilename", u"Имя файла", u"File name"},
    {u"name imgSlider", u"Позиция", u"Position"},
    {u"fVisual title", u"Визуальные настройки", u"Visual settings"},
    {u"fVisual lbDiffuse", u"Цвет рассеивания", u"Diffuse colour"},
    {u"fVisual lbAmbience", u"Цвет окружения", u"Ambient colour"},
    {u"fVisual lbSpecular", u"Цвет отражения", u"Specular colour"},
    {u"fVisual lbEmissive", u"Цвет эмиссии", u"Emissive colour"},
    {u"fVisual lbSpecularPower", u"Сила отражения", u"Specular power"},
    {u"fVisual lbSmoothing", u"Сглаживание", u"Smoothing"},
    {u"fVisual cbWireframe", u"Каркасное отображение", u"Wireframe display"},
    {u"fVisual cbLight", u"Реакция на освещение", u"Response to lighting"},
    {u"fTexture title", u"Текстурирование", u"Texturing"},
    {u"fTexture lbTexture", u"Основная текстура", u"Base texture"},
    {u"fTexture lbLightMap", u"Текстура света", u"Light texture"},
    {u"fTexture lbBlendMap", u"Текстура смешения", u"Blend texture"},
    {u"fTexture lbDetailMap", u"Текстура деталей", u"Detail texture"},
    {u"fTexture lbSphereMap", u"Текстура отражения", u"Reflection texture"},
    {u"fFX title", u"Эффекты", u"Effects"},
    {u"fFX lbEffect", u"Текущий эффект", u"Current effect"},
    {u"fFX vleEffect head 0", u"Константа", u"Constant"},
    {u"fFX vleEffect head 1", u"Значение", u"Value"},
    {u"fEnv title", u"Окружающая среда", u"Environment"},
    {u"fEnv gbAmbient", u"Равномерное освещение", u"Uniform lighting"},
    {u"fEnv lbAmbientColor", u"Цвет освещения", u"Lighting colour"},
    {u"fEnv lbAmbientPower", u"Сила освещения", u"Lighting strength"},
    {u"fEnv gbLight", u"Источник света", u"Light source"},
    {u"fEnv lbLightColor", u"Цвет источника", u"Source colour"},
    {u"fEnv lbLightPower", u"Сила источника", u"Source strength"},
    {u"file dialog title", u"Открыть", u"Open"},
    {u"file dialog open", u"&Открыть", u"&Open"},
    {u"file dialog cancel", u"Отмена", u"Cancel"},
    {u"colour dialog title", u"Выбор цвета", u"Select Color"},
    {u"colour dialog cancel", u"Отмена", u"Cancel"},
    {u"module failed", u"Модуль «Kvo.exe» завершился с ошибкой (код выхода 3)",
     u"The module “Kvo.exe” stopped with an error (exit status 3)"},
    {u"module killed", u"Модуль «Kvo.exe» аварийно завершился (сигнал 9",
     u"The module “Kvo.exe” crashed (signal 9"},
    {u"module not started", u"Не удалось запустить модуль «/opt/velmo/modules/Kvo.exe»",
     u"Failed to start module '/opt/velmo/modules/Kvo.exe'"},
    {u"start: no answer", u"уже запущенная панель не отвечает",
     u"the toolbar already running does not answer"},
    {u"start: unreachable", u"следующие запуски не смогут передать файл этой панели",
     u"later starts cannot reach this toolbar"},
};

// The constants table's six preset rows.
void AddConstantRows(Texts& texts, const QString& key, const QString& value) {
    for (int row = 0; row < 6; ++row) {
        const QString number = QString::number(row + 1);
        texts[u"fFX vleEffect %1,0"_s.arg(row)] = key + u' ' + number;
        texts[u"fFX vleEffect %1,1"_s.arg(row)] = value + u' ' + number;
    }
}

Texts Expected(bool russian) {
    Texts texts;
    for (const Shown& shown : kShown) {
        texts[QString::fromUtf16(shown.what)] =
            QString::fromUtf16(russian ? shown.russian : shown.english);
    }
    if (russian) {
        AddConstantRows(texts, u"Константа"_s, u"Значение"_s);
    } else {
        AddConstantRows(texts, u"Constant"_s, u"Value"_s);
    }
    return texts;
}

}  // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everyTextSpeaksTheLocalesLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("russian");
        QTest::newRow("Russian") << u"ru_RU.UTF-8"_s << true;
        QTest::newRow("English") << u"en_US.UTF-8"_s << false;
        QTest::newRow("C") << u"C"_s << true;
        QTest::newRow("POSIX") << u"POSIX"_s << true;
        QTest::newRow("German, which has no catalogue") << u"de_DE.UTF-8"_s << false;
    }

    void everyTextSpeaksTheLocalesLanguage() {
        QFETCH(QString, lang);
        QFETCH(bool, russian);
        const Texts shown = TextsUnder(lang);
        const Texts expected = Expected(russian);
        for (const auto& [what, text] : expected) {
            QVERIFY2(shown.contains(what), qPrintable(what + u" is not shown"_s));
            QCOMPARE(shown.at(what), text);
        }
        for (const auto& [what, text] : shown) {
            QVERIFY2(expected.contains(what), qPrintable(what + u" is untested: "_s + text));
        }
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
