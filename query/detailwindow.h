#pragma once

#include "core/transistor.h"
#include "platform/forms.h"
#include "workspace/recordfields.h"

#include <QImage>

class RecordBinding;
class DataGrid;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The detail window: one transistor record in labelled boxes with its package picture, a plain text
// view of it, its saving as a text file beside its picture, and the query view in which its
// replacement models are looked up. A query window or the input window fills it (DetailFill).
class DetailWindow : public Form
{
    Q_OBJECT
public:
    DetailWindow();

    void load() override;
    bool queryClose(CloseReason reason) override;

    // What the window shows of a column: the text of its box (the component type's display for
    // 元件类型); empty for a column the window does not show.
    QString fieldText(Transistor::Column column) const;
    void setFieldText(Transistor::Column column, const QString& text);
    // The package picture, shown stretched in its frame and kept whole for saving.
    void setPicture(const QImage& picture);
    QImage picture() const { return m_picture; }

    // The fourteen lines of the text view, joined by a carriage return.
    QString textViewText() const;
    // The fourteen lines of the detail text file, each ended by CR LF.
    QString detailFileText() const;
    // A file name component made from a model: no separators, no "..", never empty.
    static QString safeFileName(const QString& model);

    // Geometry of the detail view, kept at load to come back to it, in twips.
    int savedFieldsFrameHeight() const { return m_fieldsFrameHeight; }
    int savedFieldsFrameWidth() const { return m_fieldsFrameWidth; }

public slots:
    // Saves the detail text file where the user chooses, and the package picture beside it.
    void saveAsTextFile();
    // Collapses the fields into a band with the replacement list and shows the lookup below it. Returns
    // once the list has slid up; the event loop runs meanwhile.
    void switchToQueryView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private slots:
    // Between the detail view and the plain text view.
    void toggleTextView();
    // Back to the detail view at once.
    void restoreDetailView();
    void closeWindow();
    // The package picture in the preview window.
    void openPreview();
    // Looks the models of the replacement list up in the chosen database; the scratch table then
    // holds the records found, in the list's order, and nothing else.
    void lookUpReplacements();
    // 开始查询: the same lookup, also while the list is greyed out.
    void startLookup();
    // The lookup grid's menu at a point of the screen: the pointer, or the current cell by key.
    void openScratchMenu(const QPoint& globalPos);
    void refreshScratch();
    void deleteScratchRow();
    void deleteAllScratchRows();

private:
    void buildControls();
    void buildFields();
    void buildMenus();
    // The fourteen labelled lines; the two texts differ only in where the component type stands
    // and in the blanks after the remarks' label.
    // `whole`: every value whole, where a box shows only the beginning of a long one.
    QStringList detailLines(int typeRow, int remarkBlanks, bool whole) const;
    // Writes the picture beside the text file; false when it was not written.
    bool savePictureBeside(const QString& textPath);
    // Empties the scratch table of the replacement lookup; false (reported) when it could not.
    bool emptyScratchTable();
    // A view switch hides the focused button: the focus is let go first, so that it does not wander
    // through the controls as they hide (a screen reader would name each), and given to the new
    // view's first control at the end.
    void releaseFocus();
    // The query view's slide: the replacement list up to the top of the fields frame, each field
    // hidden as the list passes it, the frame shrinking to a band as it widens over the picture area.
    // False when the window went while it slid.
    bool slideListUp();
    // One step of it, 40 twips; false once the list is at the top.
    bool slideStep();
    // Hides the boxes and labels under the text view while it covers them, so that neither the
    // focus nor a screen reader finds them there, and shows them again.
    void setFieldsCovered(bool covered);
    QPlainTextEdit* replacementsBox() const;
    QLabel* replacementsLabel() const;

    // The record's labels and boxes (for the component type, its title and the label showing it).
    RecordFields m_fields;
    QGroupBox* m_fieldsFrame;              // 详细参数
    QLabel* m_replacementsIcon;            // beside the replacement list
    QPushButton* m_editReplacementsButton; // 修改可代换型号
    QTextEdit* m_textView;                 // the record as plain text, over the boxes
    QGroupBox* m_lookupFrame;              // the query view's controls
    QRadioButton* m_userDbOption;          // 用户数据库 (else 程序数据库)
    QPushButton* m_lookupButton;           // 开始查询
    QPushButton* m_restoreButton;          // 恢    复
    QPushButton* m_closeButton;            // 关    闭
    QGroupBox* m_pictureFrame;             // 外形视图
    QLabel* m_packageImage;                // the package picture
    QPushButton* m_queryViewButton;        // 转换到查询视图
    QPushButton* m_saveButton;             // 保存成文本文件
    QPushButton* m_textViewButton;         // 文本方式查看 / 默认方式查看
    QGroupBox* m_replacementsFrame;        // 可代换的型号参数
    DataGrid* m_scratchGrid;               // the replacement models found
    RecordBinding* m_scratchControl;       // the scratch table
    QMenu* m_pictureMenu;
    QMenu* m_scratchMenu;
    QAction* m_refreshScratchAction;   // 刷新
    QAction* m_deleteScratchAction;    // 删除
    QAction* m_deleteAllScratchAction; // 删除全部

    QImage m_picture;
    bool m_centred = false;
    int m_fieldsFrameHeight = 0;
    int m_fieldsFrameWidth = 0;
    int m_replacementsBoxTop = 0;
    int m_replacementsLabelTop = 0;
    int m_replacementsIconTop = 0;
};
