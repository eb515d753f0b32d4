#pragma once
// The video wall of the decoder page: one decoder box per window record of the scheme on
// show, new boxes for decoders dropped from the decoder tree in edit mode, box colours by the
// decoders' connection state, and the boxes' double and right clicks relayed with the
// decoder id. User-interface thread only.
#include <QGraphicsScene>
#include <QList>
#include <QMultiMap>
#include <QStringList>

struct PREPROGRAM;
struct DECODER_WND;
class CDecoderItem;

class QTVWallScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit QTVWallScene(QObject *parent = nullptr);

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Shows the scheme (nothing for none): a box per window record, in list order.
    void initScene(PREPROGRAM *scheme);
    PREPROGRAM *scheme() const { return m_scheme; }
    // Removes the decoder's boxes and their window records; false when it has none.
    bool removeItem(long decId);
    // The decoder's boxes, in the order they were made; a scheme from a file may hold a
    // decoder more than once.
    QList<CDecoderItem *> boxes(long decId) const;
    QList<CDecoderItem *> boxes() const;

    virtual QStringList mimeTypes() const;

public slots:
    // Removes every box; the scene is bound to no scheme until the next initScene.
    void clear();
    void onDeviceConnect(long lDevID);
    void onDeviceDisconnect(long lDevID);

signals:
    void doubleClicked(long decId);
    void rightClicked(long decId);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    void addBox(CDecoderItem *box, DECODER_WND *record);
    void destroyBox(CDecoderItem *box);
    void setColor(long decId, unsigned int rgb);

    PREPROGRAM *m_scheme = nullptr;
    QMultiMap<qint64, CDecoderItem *> m_items;
    bool m_decodersDragged = false;
    bool m_editable = false;
};
