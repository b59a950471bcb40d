#include "Tbx/natural_order.h"

#include <algorithm>

namespace velmo {

namespace {

qsizetype RunEnd(const QString& text, qsizetype from) {
    const bool digits = text[from].isDigit();
    qsizetype end = from;
    while (end < text.size() && text[end].isDigit() == digits) {
        ++end;
    }
    return end;
}

// Compares two runs of digits by the numbers they write.
int CompareNumbers(QStringView a, QStringView b) {
    auto significant = [](QStringView digits) {
        qsizetype zeros = 0;
        while (zeros + 1 < digits.size() && digits[zeros] == u'0') {
            ++zeros;
        }
        return digits.mid(zeros);
    };
    const QStringView x = significant(a);
    const QStringView y = significant(b);
    if (x.size() != y.size()) {
        return x.size() < y.size() ? -1 : 1;
    }
    return x.compare(y);
}

QString FileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

}  // namespace

bool NaturalLess(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const qsizetype endA = RunEnd(a, i);
        const qsizetype endB = RunEnd(b, j);
        const QStringView runA = QStringView(a).mid(i, endA - i);
        const QStringView runB = QStringView(b).mid(j, endB - j);
        const bool numbers = a[i].isDigit() && b[j].isDigit();
        const int order =
            numbers ? CompareNumbers(runA, runB) : runA.compare(runB, Qt::CaseInsensitive);
        if (order != 0) {
            return order < 0;
        }
        i = endA;
        j = endB;
    }
    if ((i < a.size()) != (j < b.size())) {
        return j < b.size();
    }
    return a < b;
}

QStringList InNaturalOrder(QStringList names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return NaturalLess(FileNameOf(a), FileNameOf(b));
    });
    return names;
}

}  // namespace velmo
