/* Tarvik default skin. Names starting with "#" that skin.xml defines are replaced by their
   values before the sheet is installed; @skinpath becomes this skin's folder. */

/* ---------- common ---------- */
QToolTip {
    color: #StaticText;
    background-color: #SheetPage;
    border: 1px solid #SheetLine;
    padding: 2px;
}
QMenu {
    background-color: #SheetPage;
    border: 1px solid #SheetLine;
}
QMenu::item { padding: 4px 24px 4px 20px; }
QMenu::item:selected { background-color: #SheetSelection; color: #ButtonText; }
QMenu::item:disabled { color: #SheetDisabledText; }
QHeaderView::section {
    background-color: #PlayBackTimeBack;
    color: #StaticText;
    border: none;
    border-right: 1px solid #SheetLine;
    border-bottom: 1px solid #SheetLine;
    padding: 3px 6px;
}
QTableView, QTreeView, QListView {
    background-color: #SheetPage;
    alternate-background-color: #MainBack;
    selection-background-color: #SheetSelection;
    selection-color: #ButtonText;
    border: 1px solid #SheetLine;
}
QLineEdit, QSpinBox, QTimeEdit, QDateEdit, QDateTimeEdit, QComboBox {
    border: 1px solid #SheetLine;
    border-radius: 2px;
    padding: 1px 4px;
    background-color: #SheetPage;
    min-height: 20px;
}
QLineEdit:focus, QSpinBox:focus, QComboBox:focus { border-color: #SheetAccent; }
QLineEdit:disabled, QSpinBox:disabled, QComboBox:disabled { color: #SheetDisabledText; background-color: #MainBack; }
/* A styled frame leaves the arrows to the sheet: they get their room and their pictures. */
QAbstractSpinBox { padding-right: 16px; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button {
    subcontrol-origin: border;
    width: 16px;
    border: none;
    border-left: 1px solid #SheetLine;
    background-color: #PlayBackTimeBack;
}
QAbstractSpinBox::up-button { subcontrol-position: top right; border-top-right-radius: 2px; }
QAbstractSpinBox::down-button { subcontrol-position: bottom right; border-bottom-right-radius: 2px; }
QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background-color: #SheetHover; }
QAbstractSpinBox::up-arrow { image: url(@skinpath/icons/spin_up.png); width: 9px; height: 5px; }
QAbstractSpinBox::down-arrow { image: url(@skinpath/icons/spin_down.png); width: 9px; height: 5px; }
QAbstractSpinBox::up-arrow:disabled, QAbstractSpinBox::down-arrow:disabled { image: none; }
QDateTimeEdit::drop-down {
    subcontrol-origin: border;
    subcontrol-position: top right;
    width: 16px;
    border: none;
    border-left: 1px solid #SheetLine;
}
QDateTimeEdit::down-arrow { image: url(@skinpath/icons/spin_down.png); width: 9px; height: 5px; }
QDateTimeEdit[calendarPopup="true"] { padding-right: 0px; padding-left: 2px; }
QGroupBox {
    border: 1px solid #SheetLine;
    border-radius: 3px;
    margin-top: 10px;
    padding-top: 6px;
}
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: #StaticText; }
QTabWidget::pane { border: 1px solid #SheetLine; background-color: #SheetPage; }
QTabBar::tab {
    background-color: #MainBack;
    border: 1px solid #SheetLine;
    border-bottom: none;
    padding: 4px 12px;
    margin-right: 2px;
}
QTabBar::tab:selected { background-color: #SheetPage; color: #SheetAccent; }
QTabBar::tab:hover { background-color: #SheetHover; }
QProgressBar { border: 1px solid #SheetLine; border-radius: 2px; text-align: center; background: #SheetPage; }
QProgressBar::chunk { background-color: #SheetAccent; }

/* ---------- main window, tab bar and title bars ---------- */
QWidget#MainWindow { background-color: #MainBack; }
QFrame#MainTop {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #MainTitleBackBegin, stop:1 #MainTitleBackEnd);
    border: none;
}
QFrame#MainTabBar, QWidget#MainTab { background: transparent; border: none; }
QToolButton#MainTapButton {
    color: #SheetTabText;
    background: transparent;
    border: none;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
    padding: 0px 2px; /* a title of two lines and its icon need the whole height */
}
QToolButton#MainTapButton:hover { background-color: rgba(255, 255, 255, 36); color: #BoxDialogTitleText; }
QToolButton#MainTapButton:checked { background-color: #MainBack; color: #ButtonText; }
QFrame#DlgTitleBar { background: transparent; border: none; }
QToolButton#SysMin, QToolButton#SysMax, QToolButton#SysClose,
QToolButton#BtnSkin, QToolButton#BtnUpdate, QToolButton#BtnHidenTabs, QToolButton#BtnAbout {
    background: transparent;
    border: none;
    border-radius: 3px;
}
QToolButton#SysMin:hover, QToolButton#SysMax:hover, QToolButton#BtnSkin:hover,
QToolButton#BtnUpdate:hover, QToolButton#BtnHidenTabs:hover, QToolButton#BtnAbout:hover {
    background-color: rgba(255, 255, 255, 50);
}
QToolButton#SysClose:hover { background-color: rgba(224, 48, 48, 200); }
QToolButton#BtnAbout { color: #SheetTabText; padding: 0px 4px; }
QToolButton#BtnAbout:hover { color: #BoxDialogTitleText; }

/* ---------- function pages, configuration pages and box dialogs ---------- */
QWidget[objectName^="MainWidget_"] { background-color: #MainBack; }
QWidget[objectName^="DeviceConfigWidget_"], QWidget[objectName^="DeviceCOnfigWidget_"],
QWidget[objectName^="DeviceConfig_"] {
    background-color: #SheetPage;
}
QWidget#DeviceConfigPanel, QFrame#TabWidgetFrame { background-color: #SheetPage; }
QDialog[objectName^="BoxDialog_"], QWidget[objectName^="BoxDialog_"], QDialog#CMultiChannelConfig {
    background-color: #BoxDialogBack;
    color: #StaticText;
}
QDialog[objectName^="BoxDialog_"] QLabel, QWidget[objectName^="BoxDialog_"] QLabel,
QDialog#CMultiChannelConfig QLabel { background: transparent; }
QWidget#LoginDlg { background-color: #LoginBack; }
QLabel#Licence { color: #SheetDisabledText; }
QLabel#PageDisabledForwordPic { background: transparent; }
/* A window of its own: a transparent back would show whatever lies behind it on the screen. */
QWidget#CWaitingWidget { background-color: #BoxDialogBack; color: #StaticText; }

/* ---------- shared buttons ---------- */
QPushButton#CommonToolButton, QToolButton#CommonToolButton,
QPushButton#NormalControlButton, QToolButton#NormalControlButton {
    color: #BoxDialogTitleText;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #TitleBackBegin, stop:1 #TitleBackEnd);
    border: 1px solid #DarkBorder;
    border-radius: 3px;
    min-width: 64px;
    min-height: 22px;
    padding: 2px 10px;
}
QPushButton#CommonToolButton:hover, QToolButton#CommonToolButton:hover,
QPushButton#NormalControlButton:hover, QToolButton#NormalControlButton:hover {
    background: #BoxDialogTitlePartBack;
}
QPushButton#CommonToolButton:pressed, QToolButton#CommonToolButton:pressed,
QPushButton#NormalControlButton:pressed, QToolButton#NormalControlButton:pressed {
    background: #DarkBorder;
}
QPushButton#CommonToolButton:disabled, QToolButton#CommonToolButton:disabled,
QPushButton#NormalControlButton:disabled, QToolButton#NormalControlButton:disabled {
    color: #SheetPage;
    background: #SheetDisabledText;
    border-color: #SheetDisabledText;
}
QPushButton#NormalFunctionToolButton, QToolButton#NormalFunctionToolButton,
QToolButton#EnableToolButton {
    color: #ButtonText;
    background-color: #SheetPage;
    border: 1px solid #SheetLine;
    border-radius: 3px;
    min-height: 22px;
    padding: 2px 10px;
}
QPushButton#NormalFunctionToolButton:hover, QToolButton#NormalFunctionToolButton:hover,
QToolButton#EnableToolButton:hover {
    background-color: #SheetHover;
    border-color: #SheetAccent;
}
QPushButton#NormalFunctionToolButton:checked, QToolButton#NormalFunctionToolButton:checked,
QToolButton#EnableToolButton:checked {
    background-color: #SheetSelection;
    border-color: #SheetAccent;
}
QPushButton#NormalFunctionToolButton:disabled, QToolButton#NormalFunctionToolButton:disabled,
QToolButton#EnableToolButton:disabled {
    color: #SheetDisabledText;
}
QCheckBox#CommonCheckButton, QCheckBox#CheckButton { spacing: 5px; }
QCheckBox#CommonCheckButton::indicator, QCheckBox#CheckButton::indicator { width: 16px; height: 16px; }
QCheckBox#CommonCheckButton::indicator:unchecked, QCheckBox#CheckButton::indicator:unchecked {
    image: url(@skinpath/icons/uncheck.png);
}
QCheckBox#CommonCheckButton::indicator:checked, QCheckBox#CheckButton::indicator:checked {
    image: url(@skinpath/icons/check.png);
}
/* The numbered channel buttons of the alarm pages: 20 x 20, up to three digits. */
QToolButton#CheckButton {
    color: #ButtonText;
    background-color: #SheetPage;
    border: 1px solid #SheetLine;
    padding: 0px;
    font-size: 9px;
}
QToolButton#CheckButton:hover { border-color: #SheetAccent; }
QToolButton#CheckButton:checked { background-color: #SheetSelection; border-color: #SheetAccent; }
QToolButton#EditDeviceButton, QToolButton#TabCloseButton, QToolButton#ToggleButton,
QToolButton#DimenCodeImageButton, QToolButton#ModifyIpButton, QToolButton#RefreshButton,
QToolButton#CloudButton, QToolButton#DiskStatusButton, QToolButton#RecordStatusButton,
QToolButton#ButtonUserTag {
    background: transparent;
    border: none;
}
QToolButton#EditDeviceButton:hover, QToolButton#TabCloseButton:hover, QToolButton#ToggleButton:hover,
QToolButton#DimenCodeImageButton:hover, QToolButton#ModifyIpButton:hover, QToolButton#RefreshButton:hover {
    background-color: #SheetHover;
    border-radius: 2px;
}
QToolButton#ToggleButton { background-color: #PlayBackTimeBack; }
/* Shown while the mouse is over its tab: it needs its cross before the mouse reaches it. */
QToolButton#TabCloseButton { image: url(@skinpath/buttons/tab_close.png); }
QToolButton#AddUserButton, QToolButton#UserButton {
    background-color: #SheetPage;
    border: 1px dashed #SheetLine;
    border-radius: 6px;
}
QToolButton#AddUserButton:hover, QToolButton#UserButton:hover { border: 1px solid #SheetAccent; }
QToolButton#AddUserButton { image: url(@skinpath/buttons/plus.png); }
QToolButton#AddTourNodeButton, QFrame#CTourNodeWidget {
    background-color: #SheetPage;
    border: 1px dashed #SheetLine;
    border-radius: 6px;
}
QToolButton#AddTourNodeButton { image: url(@skinpath/buttons/plus.png); }
QToolButton#AddTourNodeButton:hover { border: 1px solid #SheetAccent; }
QToolButton#TabEditButton { border: none; image: url(@skinpath/icons/edit.png); }
QToolButton#TabDeleteButton { border: none; image: url(@skinpath/icons/delete.png); }

/* ---------- home page and configuration panels ---------- */
QWidget#ButtonPannel { background: transparent; }
QGroupBox#ButtonPanelGroup {
    color: #StaticText;
    font-weight: bold;
    border: none;
    border-top: 1px solid #SheetLine;
    margin-top: 10px;
}
QGroupBox#ButtonPanelGroup::title { subcontrol-origin: margin; left: 0px; padding: 0 6px 0 0; }
QLabel#ButtonPannelTip { color: #SheetDisabledText; }

/* ---------- device trees, filters and drawers ---------- */
QFrame#DeviceTreeFrame, QWidget#DeviceTreeWidget { background-color: #SheetPage; border: 1px solid #SheetLine; }
QToolButton#DeviceTreeTitleButton {
    color: #ButtonText;
    background-color: #PlayBackTimeBack;
    border: none;
    border-bottom: 1px solid #SheetLine;
    text-align: left;
    padding: 0px 8px;
}
QToolButton#DeviceTreeTitleButton:hover, QToolButton#DeviceTreeTitleButton:checked { background-color: #SheetHover; }
QTreeView#FileterTreeView, QTableView#ViewProjectTable, QTableView#DeviceProjectTable { border: none; }
/* The alarm list's columns share the page width less its margins: no frame beside them. */
QWidget#MainWidget_CAlarmInfoWidget QTableView { border: none; }
QWidget#DrawerBoxItem { background-color: #SheetPage; }
QWidget#ItemOperationWidget, QWidget#ItemDelegateWidget { background: transparent; }

/* ---------- live view and playback controls ---------- */
QWidget#VToolBtnPanel, QGroupBox#VToolBtnPanelGroup {
    background-color: #SheetControlBack;
    border: none;
}
/* No title: the buttons use the whole height of the strip. */
QGroupBox#VToolBtnPanelGroup { margin: 0px; padding: 0px; border-radius: 4px; }
QGroupBox#VToolBtnPanelGroup::title { height: 0px; width: 0px; padding: 0px; margin: 0px; }
QToolButton#VToolBtn { background: transparent; border: none; border-radius: 3px; }
QToolButton#VToolBtn:hover { background-color: rgba(255, 255, 255, 40); }
QToolButton#VToolBtn:checked { background-color: rgba(255, 255, 255, 64); }
QComboBox#VToolBtnPanelComb { min-height: 24px; }
/* The record plan page's status line has no title: its labels and switch use the whole height. */
QGroupBox#RecordPlanWidgetGroup { margin: 0px; padding: 0px; }
QGroupBox#RecordPlanWidgetGroup::title { height: 0px; width: 0px; padding: 0px; margin: 0px; }
QWidget#PtzCtrlPanel, QFrame#PtzButtons, QWidget#ColorControlWidget { background-color: #SheetPage; }
/* The preset and tour buttons carry pictures, not texts: no room for a text is kept. */
QDialog#PtzCtrlPanel QToolButton#CommonToolButton { min-width: 0px; min-height: 0px; padding: 0px; }
/* The pad draws its sectors itself; a segment only lights up under the mouse. */
CCommandButton#PtzButtons { background: transparent; border: none; }
CCommandButton#PtzButtons:hover { background-color: rgba(255, 255, 255, 60); }
CCommandButton#PtzButtons:pressed { background-color: rgba(60, 180, 255, 150); }
QWidget#TimePanel, QWidget#TimeLinePanel { background-color: #PlayBackTimeBack; }

/* ---------- alarm tip ---------- */
QWidget#DesktopInfoTipWidget {
    background-color: #BoxDialogBack;
    border: 1px solid #Border;
    border-radius: 6px;
}
QLabel#DesktopInfoLabel { font-size: 28px; font-weight: bold; background: transparent; }

/* ---------- scroll bars ---------- */
QScrollBar#VerticalScrollBar:vertical, QScrollBar:vertical {
    background: #MainBack;
    width: 10px;
    margin: 0px;
    border: none;
}
QScrollBar#VerticalScrollBar::handle:vertical, QScrollBar::handle:vertical {
    background: #SheetLine;
    min-height: 24px;
    border-radius: 4px;
    margin: 1px;
}
QScrollBar#HorizontalScrollBar:horizontal, QScrollBar:horizontal {
    background: #MainBack;
    height: 10px;
    margin: 0px;
    border: none;
}
QScrollBar#HorizontalScrollBar::handle:horizontal, QScrollBar::handle:horizontal {
    background: #SheetLine;
    min-width: 24px;
    border-radius: 4px;
    margin: 1px;
}
QScrollBar::handle:hover { background: #SheetAccent; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
