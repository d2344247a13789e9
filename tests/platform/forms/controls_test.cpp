// Lists, the grid, the list view and pictures.
#include "forms_support.h"
#include <QTemporaryDir>
#include <set>

namespace formstest {

using ControlsTest = FormsTest;

TEST_F(ControlsTest, ComboItemDataNewIndexAndSortedOrder)
{
    frmProba f;
    f.Load();
    ComboBox *c = f.lstMiesiac;
    c->AddItem("Gdańsk");
    c->SetItemData(c->NewIndex(), 58);
    c->AddItem("Kraków", 0);                   // at a given place
    EXPECT_EQ(c->NewIndex(), 0);
    c->SetItemData(c->NewIndex(), 12);
    EXPECT_EQ(c->List(1), "Gdańsk");
    EXPECT_EQ(c->ItemData(1), 58);
    EXPECT_EQ(c->ItemData(0), 12);
    EXPECT_EQ(c->List(5), "") << "past the end reads empty";
    EXPECT_THROW(c->ItemData(2), vb::VbError);
    EXPECT_THROW(c->AddItem("x", 9), vb::VbError);

    c->SetListIndex(1);
    c->RemoveItem(1);                          // the chosen item goes: nothing is chosen
    EXPECT_EQ(c->ListIndex(), -1);
    EXPECT_EQ(c->NewIndex(), -1);
    c->Clear();
    EXPECT_EQ(c->ListCount(), 0);

    // A sorted list keeps Polish alphabetical order, whatever the case.
    ListBox *l = f.lstLista;
    l->SetSorted(true);
    for (const char *m : {"Malbork", "łódź", "Lublin", "Zamość", "Żary", "Źródła", "ćmielów", "Cieszyn"}) {
        l->AddItem(QString::fromUtf8(m));
        l->SetItemData(l->NewIndex(), l->ListCount());
    }
    QStringList order;
    for (int i = 0; i < l->ListCount(); ++i)
        order << l->List(i);
    EXPECT_EQ(order, QStringList({"Cieszyn", QString::fromUtf8("ćmielów"), "Lublin", QString::fromUtf8("łódź"), "Malbork",
                                  QString::fromUtf8("Zamość"), QString::fromUtf8("Źródła"), QString::fromUtf8("Żary")}));
    EXPECT_EQ(l->ItemData(0), 8) << "item data travels with its item";
}

TEST_F(ControlsTest, MultiSelectListBox)
{
    frmProba f;
    f.Load();
    ListBox *l = f.lstLista;
    l->SetMultiSelect(vbMultiSelectExtended);
    for (int i = 0; i < 5; ++i)
        l->AddItem(QString::number(i));
    int clicks = 0;
    l->onClick = [&] { ++clicks; };
    l->SetSelected(1, true);
    l->SetSelected(3, true);
    EXPECT_EQ(l->SelCount(), 2);
    EXPECT_TRUE(l->Selected(3));
    EXPECT_FALSE(l->Selected(2));
    EXPECT_EQ(clicks, 2);
    l->SetSelected(1, false);
    EXPECT_EQ(l->SelCount(), 1);
}

TEST_F(ControlsTest, FlexGridRowsCellsAndFixedHeadings)
{
    frmProba f;
    f.Load();
    MSFlexGrid *g = f.Tabela;
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Cols(), 2);
    EXPECT_EQ(g->FixedRows(), 1);
    g->SetCols(4);
    g->SetFixedCols(0);
    for (int c = 0; c < 4; ++c)
        g->SetTextMatrix(0, c, QStringList({"Data", "Opis", "Kwota", "Uwagi"})[c]);
    g->SetRows(1);                              // the headings alone can no longer be fixed
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_EQ(g->TextMatrix(0, 2), "Kwota");
    g->AddItem("01-03-2023\tPapier\t12,50");
    g->AddItem("02-03-2023\tTusz\t99,00\tpilne");
    g->AddItem("01-01-2023\tOtwarcie", 1);     // at a given row
    g->SetFixedRows(1);
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, 1), "Otwarcie");
    EXPECT_EQ(g->TextMatrix(1, 2), "");
    EXPECT_EQ(g->TextMatrix(3, 3), "pilne");
    g->SetTextMatrix(2, 2, "13,00");
    g->SetRow(2);
    g->SetCol(2);
    EXPECT_EQ(g->Text(), "13,00");
    EXPECT_THROW(g->TextMatrix(4, 0), vb::VbError);
    EXPECT_THROW(g->SetRow(9), vb::VbError);

    // The fixed row is the view's heading; the others are its rows.
    auto *view = static_cast<QTableView *>(g->widget());
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Kwota");
    EXPECT_EQ(view->model()->data(view->model()->index(1, 2), Qt::DisplayRole).toString(), "13,00");
    EXPECT_EQ(view->model()->data(view->model()->index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight) << "general alignment puts numbers to the right";
    g->SetColAlignment(2, MSFlexGrid::flexAlignLeftCenter);
    EXPECT_EQ(view->model()->data(view->model()->index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);

    g->SetColWidth(1, 1500);
    EXPECT_DOUBLE_EQ(g->ColWidth(1), 1500);
    EXPECT_EQ(view->columnWidth(1), 100);
    g->SetRowHeight(2, 400);
    EXPECT_EQ(view->rowHeight(1), 27);

    // EnterCell follows the current cell, from code and from the user.
    int entered = 0;
    g->onEnterCell = [&] { ++entered; };
    g->SetRow(3);
    view->setCurrentIndex(view->model()->index(0, 0));
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 0);

    g->RemoveItem(2);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, 1), "Tusz");
    g->RemoveItem(2);
    try {
        g->RemoveItem(1);
        FAIL() << "the last row under the headings cannot go";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), err::GridCannotRemoveLastRow);
    }
    g->Clear();
    EXPECT_EQ(g->TextMatrix(0, 2), "");
    EXPECT_EQ(g->Rows(), 2);
}

// A source of rows the grid does not hold: cells made from their place, each row it was asked
// for recorded.
class CountingSource : public GridDataSource {
public:
    explicit CountingSource(int rows) : rows_(rows) {}
    int RowCount() const override { return rows_; }
    QString CellText(int row, int col) override
    {
        asked.insert(row);
        return QStringLiteral("r%1c%2").arg(row).arg(col);
    }
    std::int32_t RowKey(int row) override { return 1000 + row; }
    void Grow(int rows)
    {
        const int old = rows_;
        rows_ = rows;
        CountChanged(old, rows);
    }
    std::set<int> asked;

private:
    int rows_;
};

TEST_F(ControlsTest, FlexGridShowsTheRowsOfADataSourceWithoutHoldingThem)
{
    frmProba f;
    f.Load();
    MSFlexGrid *g = f.Tabela;
    g->SetCols(3);
    g->SetFixedCols(0);
    for (int c = 0; c < 3; ++c)
        g->SetTextMatrix(0, c, QStringList({"Lp.", "Data", "Kwota"})[c]);
    g->SetRowHeightMin(400);
    auto source = std::make_shared<CountingSource>(1000000);
    g->SetDataSource(source);
    ASSERT_EQ(g->Rows(), 1000001);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->TextMatrix(0, 1), "Data") << "the headings stay the grid's own";
    EXPECT_EQ(g->TextMatrix(7, 2), "r6c2");
    EXPECT_EQ(g->RowData(7), 1006);
    EXPECT_EQ(g->Row(), 1) << "the first data row is current";
    auto *view = static_cast<QTableView *>(g->widget());
    EXPECT_EQ(view->model()->rowCount(), 1000000);
    EXPECT_EQ(view->rowHeight(500000), 27) << "every row takes the least height";

    // What would change the source's rows is refused.
    for (const auto &change : std::vector<std::function<void()>>{
             [&] { g->SetTextMatrix(3, 0, "x"); }, [&] { g->AddItem("x"); }, [&] { g->RemoveItem(2); },
             [&] { g->SetRows(5); }, [&] { g->SetRowData(2, 1); }}) {
        try {
            change();
            ADD_FAILURE() << "changed a row of the source";
        } catch (const vb::VbError &e) {
            EXPECT_EQ(e.Number(), 5);
        }
    }

    // Scrolling to the last row asks for the rows on the screen, not for every row.
    source->asked.clear();
    f.Show();
    g->SetTopRow(g->Rows() - 1);
    g->SetRow(g->Rows() - 1);
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    EXPECT_FALSE(source->asked.empty());
    EXPECT_LT(source->asked.size(), 200u);
    EXPECT_GE(*source->asked.rbegin(), 999900);
    g->SetCol(0);
    EXPECT_EQ(g->Text(), "r999999c0");

    // A count that grows (read after the first screen) adds rows; the current row stays.
    source->Grow(1000010);
    EXPECT_EQ(g->Rows(), 1000011);
    EXPECT_EQ(view->model()->rowCount(), 1000010);
    EXPECT_EQ(g->Row(), 1000000);
    source->Grow(3);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->Row(), 3);

    // A source without rows leaves the headings alone.
    g->SetDataSource(std::make_shared<CountingSource>(0));
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(view->model()->rowCount(), 0);

    // Without a source the grid has rows of its own again.
    g->SetDataSource(nullptr);
    EXPECT_EQ(g->Rows(), 2);
    g->SetTextMatrix(1, 1, "własny");
    g->SetRowData(1, 7);
    g->AddItem("a\tb");
    EXPECT_EQ(g->TextMatrix(1, 1), "własny");
    EXPECT_EQ(g->RowData(1), 7);
    EXPECT_EQ(g->RowData(2), 0);
    EXPECT_EQ(g->TextMatrix(0, 2), "Kwota");
}

TEST_F(ControlsTest, ListBoxShowsTheRowsOfADataSourceWithoutHoldingThem)
{
    frmProba f;
    f.Load();
    ListBox *l = f.lstLista;
    l->SetMultiSelect(vbMultiSelectExtended);
    l->AddItem("własna");
    auto source = std::make_shared<CountingSource>(1000000);
    l->SetDataSource(source);
    ASSERT_EQ(l->ListCount(), 1000000) << "its own items give way to the source's rows";
    EXPECT_EQ(l->List(7), "r7c0") << "a line is the first column of its row";
    EXPECT_EQ(l->ItemData(7), 1007) << "and its data the row's key";
    EXPECT_EQ(l->List(1000000), "") << "past the end reads empty";
    EXPECT_EQ(l->ListIndex(), -1);

    // Lines chosen and selected as any others.
    int clicks = 0;
    l->onClick = [&] { ++clicks; };
    l->SetListIndex(999999);
    EXPECT_EQ(l->Text(), "r999999c0");
    l->SetSelected(3, true);
    l->SetSelected(500000, true);
    EXPECT_EQ(l->SelCount(), 2);
    EXPECT_TRUE(l->Selected(500000));
    EXPECT_FALSE(l->Selected(4));
    EXPECT_EQ(clicks, 3);

    // What would change the source's rows is refused.
    for (const auto &change : std::vector<std::function<void()>>{
             [&] { l->AddItem("x"); }, [&] { l->RemoveItem(2); }, [&] { l->SetList(2, "x"); }, [&] { l->SetItemData(2, 1); }}) {
        try {
            change();
            ADD_FAILURE() << "changed a row of the source";
        } catch (const vb::VbError &e) {
            EXPECT_EQ(e.Number(), 5);
        }
    }

    // Drawn, and scrolled to the end, it asks for the lines on the screen, not for every line.
    source->asked.clear();
    f.Show();
    l->SetTopIndex(999990);
    QCoreApplication::processEvents();
    auto *view = static_cast<QAbstractItemView *>(l->widget());
    view->viewport()->repaint();
    EXPECT_FALSE(source->asked.empty());
    EXPECT_LT(source->asked.size(), 200u);
    EXPECT_GE(*source->asked.rbegin(), 999990);

    // A count that grows (read after the first screen) adds lines; the choice and the selection stay.
    source->Grow(1000010);
    EXPECT_EQ(l->ListCount(), 1000010);
    EXPECT_EQ(l->ListIndex(), 999999);
    EXPECT_TRUE(l->Selected(500000));
    source->Grow(5);
    EXPECT_EQ(l->ListCount(), 5);
    EXPECT_TRUE(l->Selected(3));

    // Cleared, it holds items of its own again.
    l->Clear();
    EXPECT_EQ(l->ListCount(), 0);
    EXPECT_EQ(l->DataSource(), nullptr);
    l->AddItem("a");
    l->SetItemData(0, 9);
    EXPECT_EQ(l->List(0), "a");
    EXPECT_EQ(l->ItemData(0), 9);
    source->Grow(7);
    EXPECT_EQ(l->ListCount(), 1) << "a source let go no longer speaks to the list";
}

TEST_F(ControlsTest, ListViewColumnsItemsAndSubItems)
{
    frmProba f;
    f.Load();
    ListView *lv = f.lvwPozycje;
    EXPECT_EQ(lv->ColumnHeaders().Count(), 2);
    lv->ColumnHeaders().Add("Data", 1200, ColumnHeader::lvwColumnRight);
    EXPECT_DOUBLE_EQ(lv->ColumnHeaders()(3).Width(), 1200);
    EXPECT_EQ(lv->ColumnHeaders()(3).Alignment(), ColumnHeader::lvwColumnRight);

    ListItem &a = lv->ListItems().Add("Tusz", "k1");
    a.SetSubItems(1, "99,00");
    a.SetSubItems(2, "02-03-2023");
    a.SetTag("17");
    ListItem &b = lv->ListItems().Add("papier");
    b.SetSubItems(1, "12,50");
    EXPECT_EQ(lv->ListItems().Count(), 2);
    EXPECT_EQ(lv->ListItems()(1).SubItems(2), "02-03-2023");
    EXPECT_EQ(lv->ListItems()("k1").Tag(), "17");
    EXPECT_THROW(a.SubItems(3), vb::VbError);
    EXPECT_THROW(lv->ListItems()(3), vb::VbError);
    EXPECT_THROW(lv->ListItems().Add("x", "k1"), vb::VbError);

    std::vector<std::string> clicked;
    lv->onItemClick = [&](ListItem &i) { clicked.push_back(i.Text().toStdString()); };
    b.SetSelected(true);
    EXPECT_EQ(lv->SelectedItem(), &b);
    emit static_cast<QTreeWidget *>(lv->widget())->itemClicked(b.item(), 0);
    EXPECT_EQ(clicked, (std::vector<std::string>{"papier"}));

    // Sorting by a column orders the items as shown; indexes follow.
    lv->SetSortKey(0);
    lv->SetSorted(true);
    EXPECT_EQ(lv->ListItems()(1).Text(), "papier");
    EXPECT_EQ(b.Index(), 1);
    lv->SetSortOrder(ListView::lvwDescending);
    EXPECT_EQ(lv->ListItems()(1).Text(), "Tusz");
    lv->ListItems().Add("Atrament");
    EXPECT_EQ(lv->ListItems()(3).Text(), "Atrament") << "a sorted list places new items in order";
    lv->ListItems().Remove(1);
    EXPECT_EQ(lv->ListItems().Count(), 2);
    lv->ListItems().Clear();
    EXPECT_EQ(lv->SelectedItem(), nullptr);
}

TEST_F(ControlsTest, AnUnreadablePictureIsReportedAndTheProgramGoesOn)
{
    frmProba f;
    f.Load();
    QTemporaryDir dir;
    const QString bad = dir.filePath("zly.bmp");
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    DialogScript::expectMsgBox(vbOK);
    EXPECT_FALSE(f.ctl<Image>("imgLogo")->LoadPicture(bad));
    EXPECT_EQ(DialogScript::last().icon(), vbExclamation);
    EXPECT_TRUE(DialogScript::last().prompt.contains("zly.bmp"));
    DialogScript::expectMsgBox(vbOK);
    EXPECT_FALSE(f.ctl<PictureBox>("picPanel")->LoadPicture(dir.filePath("brak.png")));
    DialogScript::expectMsgBox(vbOK);
    EXPECT_FALSE(f.ctl<ImageList>("ImageList1")->AddFile(dir.filePath("brak.png")));

    // A good picture: an Image without Stretch takes the picture's size.
    QPixmap pm(30, 20);
    pm.fill(Qt::red);
    const QString good = dir.filePath("dobry.png");
    ASSERT_TRUE(pm.save(good));
    Image *img = f.ctl<Image>("imgLogo");
    EXPECT_TRUE(img->LoadPicture(good));
    EXPECT_DOUBLE_EQ(img->Width(), 450);
    EXPECT_DOUBLE_EQ(img->Height(), 300);
    img->SetStretch(true);
    img->SetWidth(900);
    EXPECT_DOUBLE_EQ(img->Width(), 900);
    EXPECT_TRUE(f.ctl<ImageList>("ImageList1")->AddFile(good, "logo"));
    EXPECT_EQ(f.ctl<ImageList>("ImageList1")->IndexOf("LOGO"), 1);
}

TEST_F(ControlsTest, PictureBoxKeepsWhatIsDrawnOnIt)
{
    frmProba f;
    f.Load();
    auto *pic = f.ctl<PictureBox>("picPanel");
    pic->Line(0, 0, 600, 0, vbRed);
    EXPECT_EQ(pic->canvas().pixelColor(20, 0), QColor(Qt::red));
    pic->Line(150, 150, 450, 450, vbBlue, 2);
    EXPECT_EQ(pic->canvas().pixelColor(20, 20), QColor(Qt::blue));
    pic->Cls();
    EXPECT_EQ(pic->canvas().pixelColor(20, 20).alpha(), 0);
}

TEST_F(ControlsTest, ColoursAreVbColourNumbers)
{
    EXPECT_EQ(vbColor(0x0062B455), QColor(0x55, 0xB4, 0x62));
    EXPECT_EQ(toVbColor(QColor(0x55, 0xB4, 0x62)), 0x0062B455);
    EXPECT_EQ(vbColor(0x00800000), QColor(0, 0, 0x80));
    frmProba f;
    f.txtNazwa->SetBackColor(0x00FFFF);
    EXPECT_EQ(f.txtNazwa->BackColor(), 0x00FFFF);
    EXPECT_EQ(f.txtNazwa->widget()->palette().color(QPalette::Base), QColor(Qt::yellow));
}

} // namespace formstest
