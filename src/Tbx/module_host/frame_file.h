// The file in which the toolbar keeps its current frame for the modules, rewritten after moves.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>

namespace velmo {

class ToolbarFrameFile : public QObject {
    Q_OBJECT

  public:
    // frame tells where the toolbar stands now; the file lies in the user's runtime folder and
    // goes with this object.
    explicit ToolbarFrameFile(std::function<QRect()> frame, QObject* parent = nullptr);
    ~ToolbarFrameFile() override;

    // The toolbar moved: the file is rewritten once the moves stop coming.
    void Moved();
    // Writes the frame now, replacing the whole file at once.
    void Write();
    // Empty where there is no runtime folder to keep the file in.
    const QString& Path() const { return path_; }

  private:
    std::function<QRect()> frame_;
    QString path_;
    QTimer settle_;
};

}  // namespace velmo
