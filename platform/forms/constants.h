#pragma once
// The named values of the forms layer, with the numbers the programs were written against:
// message box buttons and answers, unload causes, window states, key codes, pointers.
namespace forms {

// Message box: buttons | icon | default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbApplicationModal = 0, vbSystemModal = 4096,
};
// Message box answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Why a form is being unloaded (QueryUnload's UnloadMode).
enum UnloadCause : int {
    vbFormControlMenu = 0,   // the close box
    vbFormCode = 1,          // Unload from code
    vbAppWindows = 2,        // the session is ending
    vbAppTaskManager = 3,    // the system asks the program to end
    vbFormMDIForm = 4,       // the MDI frame is closing
    vbFormOwner = 5,         // the owner form is closing
};

enum ShowMode : int { vbModeless = 0, vbModal = 1 };
enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum ArrangeMode : int { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };
enum AlignMode : int { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2, vbAlignLeft = 3, vbAlignRight = 4 };
enum TextAlignment : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum BorderStyleValue : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4, vbSizableToolWindow = 5 };
enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };
enum MultiSelectValue : int { vbMultiSelectNone = 0, vbMultiSelectSimple = 1, vbMultiSelectExtended = 2 };
enum MousePointerValue : int { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbSizeAll = 15, vbHourglass = 11, vbNoDrop = 12, vbArrowHourglass = 13 };
enum ShapeKind : int { vbShapeRectangle = 0, vbShapeSquare = 1, vbShapeOval = 2, vbShapeCircle = 3, vbShapeRoundedRectangle = 4, vbShapeRoundedSquare = 5 };

// KeyDown/KeyUp Shift argument.
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// Key codes of KeyDown/KeyUp (letters and digits are their upper-case ASCII codes).
enum KeyCode : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
    vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46, vbKey0 = 48, vbKeyA = 65,
    vbKeyNumpad0 = 96, vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109, vbKeyDecimal = 110, vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF2, vbKeyF3, vbKeyF4, vbKeyF5, vbKeyF6, vbKeyF7, vbKeyF8, vbKeyF9, vbKeyF10, vbKeyF11, vbKeyF12,
};

// Colours are VB colour numbers: &H00BBGGRR, or a system colour &H800000nn.
enum ColorValue : long {
    vbBlack = 0x000000, vbRed = 0x0000FF, vbGreen = 0x00FF00, vbYellow = 0x00FFFF, vbBlue = 0xFF0000,
    vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00, vbWhite = 0xFFFFFF,
    vbButtonFace = 0x8000000FL, vbWindowBackground = 0x80000005L, vbWindowText = 0x80000008L,
};

// Run-time error numbers raised by this layer.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int SubscriptOutOfRange = 9;
constexpr int FileNotFound = 53;
constexpr int ControlArrayElementMissing = 340;
constexpr int ControlArrayElementExists = 360;
constexpr int PropertyReadOnly = 383;
constexpr int NotSupported = 438;
constexpr int InvalidPicture = 481;
constexpr int ControlNotFound = 730;
constexpr int CdlCancel = 32755;          // the common dialog's cancel, when CancelError is set
constexpr int GridCannotRemoveLastRow = 30015;
} // namespace err

// Twips: 1440 to the inch, 15 to the pixel of the forms (Qt scales pixels on high-density screens).
constexpr int TwipsPerPixel = 15;

} // namespace forms
