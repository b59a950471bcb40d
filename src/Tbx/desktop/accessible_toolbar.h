// The toolbar as a screen reader hears it: names where the form has no hint, the play button
// named after what it does now, repeat and mute as on/off buttons, the thumbs' values.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace velmo {

class GlyphLabel;
class TfTbx;

class AccessibleToolbar : public QObject {
    Q_OBJECT

  public:
    // Lives as the toolbar's child.
    explicit AccessibleToolbar(TfTbx& toolbar);

    // Brings what readers are told in line with the toolbar's state (on every tick).
    void AnnounceChanges();

  private:
    TfTbx& toolbar_;
    // Looked up once: the announcement runs on every tick.
    GlyphLabel* play_;
    QWidget* repeat_;
    QWidget* mute_;
    QWidget* seek_;
    QWidget* volume_;
    // The play glyph last named: its name is looked up in the catalogue only when it changes.
    QString playCaption_;
    int repeatOn_ = -1;
    int muted_ = -1;
    int seekLeft_ = -1;
    int volumeLeft_ = -1;
};

}  // namespace velmo
