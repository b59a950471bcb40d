<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>FileRefusal</name>
    <message>
        <source>Путь «%1» слишком длинный: команда модулю вмещает не больше %2 байт</source>
        <translation>The path “%1” is too long: a command to a module holds at most %2 bytes</translation>
    </message>
    <message>
        <source>Файл «%1» не найден</source>
        <translation>The file “%1” was not found</translation>
    </message>
    <message>
        <source>«%1» — не файл</source>
        <translation>“%1” is not a file</translation>
    </message>
</context>
<context>
    <name>InformationOptions</name>
    <message>
        <source>Использование: velmo [ФАЙЛ...]
       velmo --help | --version

Панель управления модульного просмотрщика Velmo. ФАЙЛЫ открываются, как если бы они
были выбраны вместе в диалоге открытия; уже запущенной панели они передаются.

  --help     показать эту справку и выйти
  --version  показать версию и выйти
</source>
        <translation>Usage: velmo [FILE...]
       velmo --help | --version

The control toolbar of the Velmo modular media viewer. The FILEs open as if chosen together
in the open dialog; a toolbar already running is handed them.

  --help     show this help and exit
  --version  show the version and exit
</translation>
    </message>
</context>
<context>
    <name>MissingModules</name>
    <message>
        <source>Запустите Velmo из меню (раздел «Мультимедиа») или из папки, в которой лежит папка modules с модулями.</source>
        <translation>Start Velmo from the menu (under “Multimedia”) or from the folder that holds the modules folder.</translation>
    </message>
    <message>
        <source>Запустите Velmo из меню (раздел «Мультимедиа») или из его папки: cd %1 &amp;&amp; velmo.</source>
        <translation>Start Velmo from the menu (under “Multimedia”) or from its folder: cd %1 &amp;&amp; velmo.</translation>
    </message>
    <message>
        <source>В папке «%1», где ищутся модули, нет: %2.</source>
        <translation>Missing from the folder “%1”, where the modules are looked for: %2.</translation>
    </message>
</context>
<context>
    <name>ModuleFate</name>
    <message>
        <source>завершился с ошибкой (код выхода %1)</source>
        <translation>stopped with an error (exit status %1)</translation>
    </message>
    <message>
        <source>аварийно завершился (сигнал %1: %2)</source>
        <translation>crashed (signal %1: %2)</translation>
    </message>
    <message>
        <source>Модуль «%1» %2</source>
        <translation>The module “%1” %2</translation>
    </message>
    <message>
        <source>неожиданно завершился</source>
        <translation>ended unexpectedly</translation>
    </message>
</context>
<context>
    <name>ModuleLauncher</name>
    <message>
        <source>Не удалось запустить модуль «%1»: %2</source>
        <translation>Failed to start module &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>velmo::AccessibleToolbar</name>
    <message>
        <source>Перейти к предыдущему</source>
        <translation>Go to previous</translation>
    </message>
    <message>
        <source>Перейти к следующему</source>
        <translation>Go to next</translation>
    </message>
    <message>
        <source>Развернуть</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Имя файла</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Позиция</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Приостановить</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Воспроизвести</source>
        <translation>Play</translation>
    </message>
</context>
<context>
    <name>velmo::ErrorBox</name>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>and %n more.</numerusform>
            <numerusform>and %n more.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmo::ModuleHost</name>
    <message>
        <source>Модуль %1 не освободил своё окно; новый файл ждёт, пока он это сделает</source>
        <translation>The module %1 did not release its window; the new file waits until it does</translation>
    </message>
</context>
<context>
    <name>velmo::SessionToolbar</name>
    <message>
        <source>уже запущенная панель не отвечает</source>
        <translation>the toolbar already running does not answer</translation>
    </message>
    <message>
        <source>следующие запуски не смогут передать файл этой панели</source>
        <translation>later starts cannot reach this toolbar</translation>
    </message>
</context>
<context>
    <name>velmo::TfEnv</name>
    <message>
        <source>Окружающая среда</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>Равномерное освещение</source>
        <translation>Uniform lighting</translation>
    </message>
    <message>
        <source>Цвет освещения</source>
        <translation>Lighting colour</translation>
    </message>
    <message>
        <source>Сила освещения</source>
        <translation>Lighting strength</translation>
    </message>
    <message>
        <source>Источник света</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>Цвет источника</source>
        <translation>Source colour</translation>
    </message>
    <message>
        <source>Сила источника</source>
        <translation>Source strength</translation>
    </message>
</context>
<context>
    <name>velmo::TfFX</name>
    <message>
        <source>Константа</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Константа %1</source>
        <translation>Constant %1</translation>
    </message>
    <message>
        <source>Значение %1</source>
        <translation>Value %1</translation>
    </message>
    <message>
        <source>Эффекты</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Текущий эффект</source>
        <translation>Current effect</translation>
    </message>
</context>
<context>
    <name>velmo::TfTbx</name>
    <message>
        <source>Приостановить</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Свернуть</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Отключить повторение</source>
        <translation>Turn repeat off</translation>
    </message>
    <message>
        <source>Отключить звук</source>
        <translation>Turn sound off</translation>
    </message>
    <message>
        <source>Визулальные настройки</source>
        <translation>Visual settings</translation>
    </message>
    <message>
        <source>Эффекты</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Текстурирование</source>
        <translation>Texturing</translation>
    </message>
    <message>
        <source>Настройки среды</source>
        <translation>Environment settings</translation>
    </message>
    <message>
        <source>Воспроизвести</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Включить повторение</source>
        <translation>Turn repeat on</translation>
    </message>
    <message>
        <source>Включить звук</source>
        <translation>Turn sound on</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Приближение</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Путь «%1» содержит «;»: модулю нельзя передать такой путь, переименуйте файл или папку</source>
        <translation>The path “%1” holds “;” and cannot be passed to a module: rename the file or folder</translation>
    </message>
</context>
<context>
    <name>velmo::TfTexture</name>
    <message>
        <source>Основная текстура</source>
        <translation>Base texture</translation>
    </message>
    <message>
        <source>Текстура света</source>
        <translation>Light texture</translation>
    </message>
    <message>
        <source>Текстура смешения</source>
        <translation>Blend texture</translation>
    </message>
    <message>
        <source>Текстура деталей</source>
        <translation>Detail texture</translation>
    </message>
    <message>
        <source>Текстура отражения</source>
        <translation>Reflection texture</translation>
    </message>
    <message>
        <source>Текстурирование</source>
        <translation>Texturing</translation>
    </message>
</context>
<context>
    <name>velmo::TfVisual</name>
    <message>
        <source>Визуальные настройки</source>
        <translation>Visual settings</translation>
    </message>
    <message>
        <source>Цвет рассеивания</source>
        <translation>Diffuse colour</translation>
    </message>
    <message>
        <source>Цвет окружения</source>
        <translation>Ambient colour</translation>
    </message>
    <message>
        <source>Цвет отражения</source>
        <translation>Specular colour</translation>
    </message>
    <message>
        <source>Цвет эмиссии</source>
        <translation>Emissive colour</translation>
    </message>
    <message>
        <source>Сила отражения</source>
        <translation>Specular power</translation>
    </message>
    <message>
        <source>Сглаживание</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>Каркасное отображение</source>
        <translation>Wireframe display</translation>
    </message>
    <message>
        <source>Реакция на освещение</source>
        <translation>Response to lighting</translation>
    </message>
</context>
</TS>
