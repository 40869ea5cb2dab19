// The small dialogs that edit periods of the day as a table of two columns (the arrival profile
// from the class dialog, the shifts from the server dialog): rows added and removed with two
// buttons beside the table, and OK that closes only on periods that can be used, or on none.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPushButton;
class QTableWidget;

struct TPeriodTableTexts {
    const char* Title;
    const char* FirstHeader;
    const char* SecondHeader;
    const char* Tip;  // the table's
    const char* AddText;
    const char* RemoveText;
};

class TPeriodTableForm : public QDialog {
    Q_OBJECT

public:
    void accept() override;

    QTableWidget* PeriodGrid;
    QPushButton* AddBtn;
    QPushButton* RemoveBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

protected:
    using TCells = std::vector<std::pair<std::string, std::string>>;

    TPeriodTableForm(const TPeriodTableTexts& Texts, QWidget* Parent);
    void LoadCells(const TCells& Cells);
    // The two cells of each row as typed, blanks around them left out.
    TCells Cells() const;
    // Why OK cannot close the dialog with the table as it stands, or none when it can.
    virtual std::optional<std::string> Refusal() const = 0;
};
