#include "Tbx/desktop/session_messages.h"

#include <QCoreApplication>

namespace velmo {

QString NoAnswerMessage() {
    return QCoreApplication::translate("velmo::SessionToolbar",
                                       "уже запущенная панель не отвечает");
}

QString UnreachableMessage() {
    return QCoreApplication::translate("velmo::SessionToolbar",
                                       "следующие запуски не смогут передать файл этой панели");
}

}  // namespace velmo
