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
    <message>
        <source>файл обрезан</source>
        <translation>truncated</translation>
    </message>
    <message>
        <source>отрицательное число записей</source>
        <translation>negative count</translation>
    </message>
    <message>
        <source>слишком длинная таблица</source>
        <translation>table too long</translation>
    </message>
    <message>
        <source>это не файл md2</source>
        <translation>not an md2 file</translation>
    </message>
    <message>
        <source>слишком маленький кадр</source>
        <translation>frame too small</translation>
    </message>
    <message>
        <source>вершина треугольника вне диапазона</source>
        <translation>corner out of range</translation>
    </message>
    <message>
        <source>это не поверхность md3</source>
        <translation>not an md3 surface</translation>
    </message>
    <message>
        <source>нет кадров</source>
        <translation>no frames</translation>
    </message>
    <message>
        <source>это не файл md3</source>
        <translation>not an md3 file</translation>
    </message>
    <message>
        <source>пустая поверхность</source>
        <translation>empty surface</translation>
    </message>
    <message>
        <source>поверхность %1 не называет текстуры, и скина для неё рядом с моделью нет; поверхность остаётся своего цвета</source>
        <translation>surface %1 names no texture and no skin beside the model does; the surface keeps its colour</translation>
    </message>
    <message>
        <source>размер кадра не совпадает с его сеткой</source>
        <translation>frame size differs from its mesh</translation>
    </message>
    <message>
        <source>испорченные координаты</source>
        <translation>broken coordinates</translation>
    </message>
    <message>
        <source>сетка без треугольников</source>
        <translation>a mesh without triangles</translation>
    </message>
    <message>
        <source>несогласованная сетка</source>
        <translation>inconsistent mesh</translation>
    </message>
    <message>
        <source>у сеток разное число кадров</source>
        <translation>meshes disagree on the frame count</translation>
    </message>
    <message>
        <source>кадры без частоты</source>
        <translation>frames without a rate</translation>
    </message>
    <message>
        <source>файл DirectX</source>
        <translation>DirectX file</translation>
    </message>
    <message>
        <source>файл 3D Studio</source>
        <translation>3D Studio file</translation>
    </message>
    <message>
        <source>модель Quake, Half-Life или 3D GameStudio</source>
        <translation>Quake, Half-Life or 3D GameStudio model</translation>
    </message>
    <message>
        <source>модель Quake 2</source>
        <translation>Quake 2 model</translation>
    </message>
    <message>
        <source>модель Quake 3</source>
        <translation>Quake 3 model</translation>
    </message>
    <message>
        <source>карта Quake 3</source>
        <translation>Quake 3 map</translation>
    </message>
    <message>
        <source>скин размером %1 x %2</source>
        <translation>a skin of %1 x %2 pixels</translation>
    </message>
    <message>
        <source>это не %1</source>
        <translation>not a %1</translation>
    </message>
    <message>
        <source>вершина вне диапазона</source>
        <translation>vertex out of range</translation>
    </message>
    <message>
        <source>испорченный патч</source>
        <translation>bad patch</translation>
    </message>
    <message>
        <source>вершины сетки вне диапазона</source>
        <translation>mesh vertices out of range</translation>
    </message>
    <message>
        <source>карта освещения %1</source>
        <translation>light map %1</translation>
    </message>
    <message>
        <source>это не карта Quake 3</source>
        <translation>not a Quake 3 map</translation>
    </message>
    <message>
        <source>это не файл mdl Quake</source>
        <translation>not a Quake mdl file</translation>
    </message>
    <message>
        <source>скин</source>
        <translation>skin</translation>
    </message>
    <message>
        <source>не найдена</source>
        <translation>is not found</translation>
    </message>
    <message>
        <source>текстура %1: %2; поверхность остаётся своего цвета</source>
        <translation>texture %1 %2; the surface keeps its colour</translation>
    </message>
    <message>
        <source>и ещё текстуры не найдены</source>
        <translation>and more textures are missing</translation>
    </message>
    <message>
        <source>текстура %1 вывела бы изображения модели за %2 МиБ; поверхность остаётся своего цвета</source>
        <translation>texture %1 would take the model&apos;s images over %2 MiB; the surface keeps its colour</translation>
    </message>
    <message>
        <source>в ней нет данных</source>
        <translation>holds no data</translation>
    </message>
    <message>
        <source>слишком велика для чтения</source>
        <translation>is larger than we read</translation>
    </message>
    <message>
        <source>слишком велика для показа</source>
        <translation>is larger than we show</translation>
    </message>
    <message>
        <source>встроенная текстура %1: %2; поверхность остаётся своего цвета</source>
        <translation>embedded texture %1 %2; the surface keeps its colour</translation>
    </message>
    <message>
        <source>assimp не смог его прочитать</source>
        <translation>assimp could not read it</translation>
    </message>
    <message>
        <source>это не изображение DDS (нет заголовка)</source>
        <translation>is not a DDS image (no header)</translation>
    </message>
    <message>
        <source>изображение DDS непригодного размера</source>
        <translation>is a DDS image of an unusable size</translation>
    </message>
    <message>
        <source>изображение DDS в формате %1, такое не читается</source>
        <translation>is a DDS image in %1, which is not read</translation>
    </message>
    <message>
        <source>обрезанное изображение DDS</source>
        <translation>is a truncated DDS image</translation>
    </message>
    <message>
        <source>изображение DDS с %1 битом на точку, такое не читается</source>
        <translation>is a DDS image of %1 bit a pixel, which is not read</translation>
    </message>
    <message>
        <source>изображение DDS с %1 битами на точку, такое не читается</source>
        <translation>is a DDS image of %1 bits a pixel, which is not read</translation>
    </message>
    <message>
        <source>это не изображение PCX</source>
        <translation>is not a PCX image</translation>
    </message>
    <message>
        <source>изображение PCX непригодного размера</source>
        <translation>is a PCX image of an unusable size</translation>
    </message>
    <message>
        <source>изображение PCX с %1 битом на точку, такое не читается</source>
        <translation>is a PCX image of %1 bit, which is not read</translation>
    </message>
    <message>
        <source>изображение PCX с %1 битами на точку, такое не читается</source>
        <translation>is a PCX image of %1 bits, which is not read</translation>
    </message>
    <message>
        <source>изображение PCX без палитры</source>
        <translation>is a PCX image without its palette</translation>
    </message>
    <message>
        <source>обрезанное изображение PCX</source>
        <translation>is a truncated PCX image</translation>
    </message>
    <message>
        <source>изображение не читается (%1)</source>
        <translation>is not an image that can be read (%1)</translation>
    </message>
    <message>
        <source>размером %1 x %2, больше %3 по стороне</source>
        <translation>is %1 x %2 pixels, more than %3 on a side</translation>
    </message>
    <message>
        <source>изображение %1</source>
        <translation>is an image that %1</translation>
    </message>
    <message>
        <source>не читается (%1)</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>обещает размер %1 x %2 в файле из %3 байта</source>
        <translation>claims %1 x %2 pixels in %3 byte</translation>
    </message>
    <message>
        <source>обещает размер %1 x %2 в файле из %3 байт</source>
        <translation>claims %1 x %2 pixels in %3 bytes</translation>
    </message>
    <message>
        <source>нет канала для загрузчика</source>
        <translation>no pipe for the loader</translation>
    </message>
    <message>
        <source>ничего не загружалось</source>
        <translation>nothing was loading</translation>
    </message>
    <message>
        <source>в ответе загрузчика %1</source>
        <translation>loader answer with %1</translation>
    </message>
    <message>
        <source>изображение размера, которого мы не показываем</source>
        <translation>an image of a size we do not show</translation>
    </message>
    <message>
        <source>изображение, точки которого его не заполняют</source>
        <translation>an image whose pixels do not fill it</translation>
    </message>
    <message>
        <source>цвет вне диапазона</source>
        <translation>a colour out of range</translation>
    </message>
    <message>
        <source>изображение вне диапазона</source>
        <translation>an image out of range</translation>
    </message>
    <message>
        <source>слой, которого мы не рисуем</source>
        <translation>a stage we do not draw</translation>
    </message>
    <message>
        <source>координаты карты освещения, не подходящие к сетке</source>
        <translation>light map coordinates that do not fit the mesh</translation>
    </message>
    <message>
        <source>цвета вершин, не подходящие к сетке</source>
        <translation>vertex colours that do not fit the mesh</translation>
    </message>
    <message>
        <source>точка обзора в бесконечности</source>
        <translation>a viewpoint at infinity</translation>
    </message>
    <message>
        <source>слишком много заметок</source>
        <translation>too many notes</translation>
    </message>
    <message>
        <source>слишком много сеток</source>
        <translation>too many meshes</translation>
    </message>
    <message>
        <source>слишком много кадров</source>
        <translation>too many frames</translation>
    </message>
    <message>
        <source>это не ответ загрузчика</source>
        <translation>not a loader message</translation>
    </message>
    <message>
        <source>больше предела в %1 байта</source>
        <translation>larger than the limit of %1 bytes</translation>
    </message>
    <message>
        <source>%1 МиБ</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>нет памяти для текстуры в %1</source>
        <translation>no memory for a texture of %1</translation>
    </message>
    <message>
        <source>нет памяти для %1 вершин</source>
        <translation>no memory for %1 of vertices</translation>
    </message>
    <message>
        <source>в OpenGL нет места для %1 вершин</source>
        <translation>OpenGL had no room for %1 of vertices</translation>
    </message>
    <message>
        <source>нет памяти для вершин модели</source>
        <translation>no memory for the model&apos;s vertices</translation>
    </message>
</context>
</TS>
