#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

// The collection view of the set-meal screens: sections one under the
// other, each a header across the whole width and then its cells left to
// right in rows, at the size the layout delegate gives them. Everything it
// shows comes from its data source and layout delegate at reloadData();
// it keeps neither alive (the screen owns them).
//
// Cells and headers are made by identifier from the factories the screen
// registers (the prototypes of its layout). A reload first puts every cell
// and header it shows back into a queue of its identifier, so a data source
// asking for one gets a used one back, and must set everything it shows.
class PackageGridView : public QScrollArea
{
    Q_OBJECT
public:
    // The kind of supplementary view the grid asks for: its section headers.
    static inline const QString ElementKindSectionHeader = QStringLiteral("UICollectionElementKindSectionHeader");

    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual int numberOfSectionsInCollectionView(PackageGridView *collectionView) = 0;
        virtual int collectionView_numberOfItemsInSection(PackageGridView *collectionView, int section) = 0;
        virtual QWidget *collectionView_cellForItemAtIndexPath(PackageGridView *collectionView, int section,
                                                               int item) = 0;
        virtual QWidget *collectionView_viewForSupplementaryElementOfKind(PackageGridView *collectionView,
                                                                          const QString &kind, int section) = 0;
    };
    class DelegateFlowLayout
    {
    public:
        virtual ~DelegateFlowLayout() = default;
        virtual QSize collectionView_layout_sizeForItemAtIndexPath(PackageGridView *collectionView, int section,
                                                                   int item) = 0;
    };

    using Factory = std::function<QWidget *(QWidget *parent)>;

    explicit PackageGridView(QWidget *parent = nullptr);

    void setDataSource(std::weak_ptr<DataSource> dataSource) { m_dataSource = std::move(dataSource); }
    void setDelegate(std::weak_ptr<DelegateFlowLayout> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<DataSource> dataSource() const { return m_dataSource.lock(); }
    std::shared_ptr<DelegateFlowLayout> delegate() const { return m_delegate.lock(); }

    void registerCell(const QString &identifier, Factory factory);
    void registerHeader(const QString &identifier, Factory factory);
    // A used cell of that identifier, or a new one; nullptr for an
    // identifier nothing was registered under.
    QWidget *dequeueReusableCell(const QString &identifier);
    QWidget *dequeueReusableSupplementaryView(const QString &kind, const QString &identifier);

    // Asks the data source and the delegate afresh and lays the grid out.
    // Without a data source the grid is empty.
    void reloadData();

    // What the last reload shows.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItems(int section) const;
    QWidget *headerView(int section) const;
    QWidget *cellForItem(int section, int item) const;

    // Layout on the 1024 x 768 design, scaled by the main window's factors.
    static constexpr int kHeaderHeight = 44;
    static constexpr int kSpacing = 10;
    static constexpr int kInset = 6;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        QPointer<QWidget> header;
        QList<QPointer<QWidget>> cells;
        QList<QSize> sizes;
    };
    QWidget *take(const QString &identifier, bool header);
    void layoutContent();

    QWidget *m_content = nullptr;
    std::weak_ptr<DataSource> m_dataSource;
    std::weak_ptr<DelegateFlowLayout> m_delegate;
    QHash<QString, Factory> m_cellFactories;
    QHash<QString, Factory> m_headerFactories;
    QHash<QString, QList<QPointer<QWidget>>> m_cellQueue;
    QHash<QString, QList<QPointer<QWidget>>> m_headerQueue;
    QList<Section> m_sections;
};
