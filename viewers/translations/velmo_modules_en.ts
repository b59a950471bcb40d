<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>velmo</name>
    <message>
        <source>ответ загрузчика оборвался</source>
        <translation>loader message cut short</translation>
    </message>
    <message>
        <source>ответ загрузчика слишком длинный</source>
        <translation>loader message too long</translation>
    </message>
    <message>
        <source>загрузка длилась слишком долго</source>
        <translation>took too long to load</translation>
    </message>
    <message>
        <source>слишком велик для загрузки</source>
        <translation>too large to load</translation>
    </message>
    <message>
        <source>импорт завершился аварийно</source>
        <translation>the import crashed</translation>
    </message>
    <message>
        <source>загрузчик завершился с ошибкой</source>
        <translation>the loader failed</translation>
    </message>
    <message>
        <source>ответ загрузчика не читается: </source>
        <translation>the loader&apos;s answer was unreadable: </translation>
    </message>
    <message>
        <source>нет канала для загрузчика: </source>
        <translation>no pipe for the loader: </translation>
    </message>
    <message>
        <source>загрузчик не запустился</source>
        <translation>the loader could not start</translation>
    </message>
    <message>
        <source>оставлено ради нового открытия</source>
        <translation>abandoned for a newer open</translation>
    </message>
    <message>
        <source>это не файл</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>пустой файл</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>файл уменьшился во время чтения</source>
        <translation>file shrank while reading</translation>
    </message>
    <message>
        <source>это модель незнакомого вида</source>
        <translation>not a model kind we read</translation>
    </message>
    <message>
        <source>больше предела в %1 байт</source>
        <translation>larger than the limit of %1 bytes</translation>
    </message>
    <message>
        <source>не открывается</source>
        <translation>cannot open</translation>
    </message>
    <message>
        <source>не удаётся узнать, что это за файл</source>
        <translation>cannot examine</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>не читается</source>
        <translation>cannot read</translation>
    </message>
    <message>
        <source>в модели нет треугольников</source>
        <translation>no triangles</translation>
    </message>
    <message>
        <source>не установлен SoundFont General MIDI (установите timgm6mb-soundfont; искали %1)</source>
        <translation>no General MIDI SoundFont is installed (install timgm6mb-soundfont; looked for %1)</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>cannot read the file</translation>
    </message>
    <message>
        <source>это не файл MIDI</source>
        <translation>not a MIDI file</translation>
    </message>
    <message>
        <source>повреждён заголовок MIDI</source>
        <translation>broken MIDI header</translation>
    </message>
    <message>
        <source>в файле нет дорожки MIDI</source>
        <translation>no MIDI track</translation>
    </message>
    <message>
        <source>файл не загрузился</source>
        <translation>loading failed</translation>
    </message>
    <message>
        <source>формат файла не распознан</source>
        <translation>unrecognized file format</translation>
    </message>
    <message>
        <source>в файле нечего воспроизводить</source>
        <translation>no audio or video data played</translation>
    </message>
    <message>
        <source>не удалось открыть вывод звука</source>
        <translation>audio output initialization failed</translation>
    </message>
    <message>
        <source>не удалось открыть вывод видео</source>
        <translation>video output initialization failed</translation>
    </message>
    <message>
        <source>не удалось запустить libmpv</source>
        <translation>libmpv could not be created</translation>
    </message>
    <message>
        <source>файл не назван</source>
        <translation>no file named</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>a folder, not a file</translation>
    </message>
</context>
</TS>
