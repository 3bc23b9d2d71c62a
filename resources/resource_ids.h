#pragma once
// Ids of the dialogs' controls and of the main menu's commands. Controls that are never
// looked up have no id (platform::kNoId).

namespace zelvo::ids {

// Main dialog: rate panel.
inline constexpr int kBaseCurrencyCombo = 1000;
inline constexpr int kLabelAlis = 1003;
inline constexpr int kLabelSatis = 1004;
inline constexpr int kLabelEfAlis = 1005;
inline constexpr int kLabelEfSatis = 1006;
inline constexpr int kAlis = 1007;
inline constexpr int kSatis = 1008;
inline constexpr int kEfAlis = 1009;
inline constexpr int kEfSatis = 1010;
inline constexpr int kUpdateButton = 1011;
inline constexpr int kBaseText = 1012;
inline constexpr int kBaseLabel = 1013;
inline constexpr int kUpdateDate = 1014;
inline constexpr int kUpdateTime = 1015;
inline constexpr int kClockTime = 1017;
inline constexpr int kClockDate = 1019;
inline constexpr int kRateGroup = 1020;
inline constexpr int kResultFlag = 1081;
inline constexpr int kBaseFlag = 1082;
inline constexpr int kSourceGroup = 1105;

// Main dialog: calculation.
inline constexpr int kCalcArea = 1;  // created at run time, with the id OK also has
inline constexpr int kCodeCombo = 1001;
inline constexpr int kRateTypeLabel = 1045;
inline constexpr int kResultLabel = 1046;
inline constexpr int kClearButton = 1048;
inline constexpr int kHelpButton = 1049;
inline constexpr int kResultCurrencyCombo = 1079;
inline constexpr int kRateTypeCombo = 1080;
inline constexpr int kCalcTitle = 1106;

// Keypad. "2" and "3" are 1091 and 1090.
inline constexpr int kKey7 = 1083;
inline constexpr int kKey8 = 1084;
inline constexpr int kKey9 = 1085;
inline constexpr int kKey4 = 1086;
inline constexpr int kKey5 = 1087;
inline constexpr int kKey6 = 1088;
inline constexpr int kKey1 = 1089;
inline constexpr int kKey3 = 1090;
inline constexpr int kKey2 = 1091;
inline constexpr int kKeyMultiply = 1092;
inline constexpr int kKeyDivide = 1093;
inline constexpr int kKeyPlus = 1094;
inline constexpr int kKeyMinus = 1095;
inline constexpr int kKey0 = 1096;
inline constexpr int kKey000 = 1097;
inline constexpr int kKeyPoint = 1098;
inline constexpr int kKeyEquals = 1099;
inline constexpr int kKeyBack = 1100;
inline constexpr int kKeyNewLine = 1101;

// Main menu commands.
inline constexpr int kMenuRateType = 32772;
inline constexpr int kMenuResultCurrency = 32773;
inline constexpr int kMenuAbout = 32774;
inline constexpr int kMenuTerms = 32775;
inline constexpr int kMenuClose = 32776;
inline constexpr int kMenuHelp = 32777;
inline constexpr int kMenuManual = 32778;
inline constexpr int kMenuInternet = 32779;
inline constexpr int kMenuCentralBank = 32781;
inline constexpr int kMenuArchiveStore = 32782;
inline constexpr int kMenuArchiveManager = 32783;
inline constexpr int kMenuStoredManual = 32785;
inline constexpr int kMenuAutoUpdate = 32791;  // "Açılışta &Güncelle": the automatic update, checkable
inline constexpr int kMenuHistory = 32790;  // "Kur &Geçmişi...": the rate history window
inline constexpr int kMenuBulletin = 32796;  // "Tüm &Kurlar...": the Bülten window
inline constexpr int kMenuDatedRates = 32795;  // "&Tarihten...": the rates of a chosen day
// "Tarihten", the date choice of kMenuDatedRates.
inline constexpr int kDateChoiceCalendar = 1401;

// About box. The icon has no id of its own in the classic template; ours lets the box
// find it.
inline constexpr int kAboutCredit = 1053;
inline constexpr int kAboutIcon = 1999;

// Help dialog.
inline constexpr int kHelpText = 1016;
inline constexpr int kHelpOk = 1054;

// Terms dialog.
inline constexpr int kTermsAccept = 1050;
inline constexpr int kTermsRefuse = 1051;
inline constexpr int kTermsText = 1052;

// Archive manager.
inline constexpr int kArchiveList = 1078;
inline constexpr int kArchiveOpen = 1102;
inline constexpr int kArchiveDelete = 1103;
inline constexpr int kArchiveDeleteAll = 1104;

// Rate-kind and result-currency dialogs: one radio group each, starting at 1025 (the
// rate kinds 1025..1028 in RateType order, the result currencies 1025..1043 in
// result-currency order, TRL first).
inline constexpr int kFirstChoiceRadio = 1025;
// The flags beside the result currencies have no ids in the classic template; ours let
// the dialog find them: 2000 + result-currency index.
inline constexpr int kFirstChoiceFlag = 2000;

// Manual rates dialog. The edit of Currency c is 1016 for USD and 1054 + c for the
// others (AUD 1055 .. ILS 1071); the flags beside them have no ids in the classic
// template, ours are 2100 + Currency.
inline constexpr int kManualRateTypeCombo = 1074;
inline constexpr int kManualSave = 1076;
constexpr int manualEdit(int currency) { return currency == 0 ? 1016 : 1054 + currency; }
inline constexpr int kFirstManualFlag = 2100;

}  // namespace zelvo::ids
