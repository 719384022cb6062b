#pragma once
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QToolButton;
class QVBoxLayout;

namespace UICommonMdl {

class CNavigationItem;

// The host's vertical navigation bar of a module page: one icon per item
// (modes Normal, Active for hover, Selected for the current item). Folded it
// shows icons with tool tips; unfolded it lays a panel with the icons and
// texts over its own icons and on over the shade widget (the page), above
// the fold button.
class CNavigationBarCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CNavigationBarCtrl(QWidget* parent = nullptr);
    ~CNavigationBarCtrl() override;

    // Inserts an item at `index` (appends when out of range).
    void AddItem(int index, const QIcon& icon, const QString& text);
    int Count() const;
    QString ItemText(int index) const;
    QIcon ItemIcon(int index) const;

    void SetCurrentIndex(int index);   // out of range: no item is current
    int GetCurrentIndex() const;

    // The widget the unfolded panel is laid over (the module page).
    void SetShadeWidgetParent(QWidget* parent);
    QWidget* ShadeWidgetParent() const;
    // Auto type: the unfolded panel folds again after an item was chosen.
    void SetAutoType(bool autoType);
    bool AutoType() const;

    bool IsFolded() const;
    void SetFolded(bool folded);

    // Recomputes the layout after the owner was resized.
    void SizeChange();
    int SizeChangeCount() const;

    // The folded bar's button of item `index` (null when out of range); a
    // click on it is what an operator's click does.
    QAbstractButton* ItemButton(int index) const;
    QAbstractButton* FoldButton() const;

signals:
    void SignalClickedItem(int index);
    void Sigalflod(bool folded);

private:
    void OnItemClicked(int index);
    void Rebuild();
    void RebuildPanel();
    void PlacePanel();

    struct Item
    {
        QIcon icon;
        QString text;
    };
    QList<Item> m_items;
    QList<CNavigationItem*> m_buttons;
    QList<CNavigationItem*> m_panelButtons;
    QVBoxLayout* m_itemLayout = nullptr;
    QToolButton* m_foldButton = nullptr;
    QPointer<QWidget> m_shadeParent;
    QPointer<QWidget> m_panel;
    int m_current = -1;
    bool m_autoType = false;
    bool m_folded = true;
    int m_sizeChanges = 0;
};

} // namespace UICommonMdl
