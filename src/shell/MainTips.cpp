/*
 * Prepares a tips component before it runs. It points the component at the "Tips" section of the
 * application's settings key, builds a header that ends in the four-character year from kYearTag,
 * sets the title and loads the tip texts. The tips keep the same order as the kTips array, and the
 * list is rebuilt from scratch on every call.
 */
#include "shell/MainTips.h"

#include "foundation/Vexa.h"
#include "platform/settings/Registry.h"
#include "foundation/MainSettings.h"
#include "shell/TipsUnit.h"

namespace {

// Each entry is converted with QString::fromLatin1, so any character beyond ASCII must be written
// in Latin-1, or it shows up wrongly. To add a tip, append an entry here. The loop below takes the
// array's length from its type, so no count or terminator needs updating, and the position of each
// tip in the list follows its position in this array.
constexpr const char* kTips[] = {
    "For detailed HTML Help, see \"Help Topics\" on the \"Help\" menu.",
    "User manuals are available in PDF format on the \"Help\" menu.",
    "If a field is unclear, try resting your mouse on it for a few seconds to see if a hint is available.",
    "If a field is unclear, try depressing the F1 key while in the field to see if a help topic is available.",
    "Quillant includes Taxpayer Identification Number (TIN) Matching. See \"TIN Matching\" on the \"Module\" menu.",
    "W-9 forms can be printed for recipients who did not provide a TIN. See \"TIN Matching -> Create a Missing TIN Response File\" on the \"Module\" menu.",
    "W-9 forms and/or First B-Notices (Backup Withholding) can be printed for recipients with TIN Matching errors. See \"TIN Matching -> Open a Response File\" on the \"Module\" menu.",
    "Electronic filers of Information Returns must complete the \"Transmitter (IRS)\" page of the Transmitter/Submitter Information dialog.",
    "Electronic filers of Annual Wage Reports must complete the \"Submitter (SSA)\" page of the Transmitter/Submitter Information dialog.",
    "For simple e-file instructions, search Quillant's \"Frequently Asked Questions\" for the phrase \"simple efile instructions\" (see the \"Help\" menu).",
    "If you need tax forms or envelopes, click the ORDER FORMS panel displayed in red on the Status Bar.",
    "Answers to the most frequently asked questions are available on the \"Help\" menu.",
    "You can specify boxes to be skipped while tabbing through the fields of any tax form. Just right-click your mouse on the caption of the box in order to activate the \"Designate Tab Stop\" dialog.",
    "Quillant can automatically assign employee \"Control\" numbers. See \"Assign Control Numbers\" on the \"Tools\" menu of Form W-2.",
    "Quillant can automatically assign recipient \"Account\" numbers. See \"Assign Account Numbers\" on the 1099, 1098, 3921, 3922, 5498 \"Tools\" menu.",
    "If you need to lookup a recipient's Zip Code or verify an address, double-click the Zip Code field.",
    "You can verify a recipient's address by selecting \"Address Verification\" from the \"Tools\" menu. Alternatively, you can depress the keys CTRL+ALT+V.",
    "If you are reissuing Form W-2 to an employee who lost his/her W-2, be sure to check the \"Reissue\" indicator appearing next to the employee's street address. Do NOT send a copy of the reissued W-2 to the SSA.",
    "While working on a tax form, you can easily print the active record by selecting \"Print Forms for the Selected Record\" from the \"File\" menu. Alternatively, you could depress the keys CTRL+ALT+F.",
    "While working on a tax form, you can display IRS Instructions by clicking on the white information icon appearing in a blue circle on the status bar of the main window. Alternatively, you could depress the keys ALT+F1.",
    "You can create or delete shortcuts to Quillant from the \"Preferences\" menu.",
    "Quillant can automatically check the web for updates (see the \"Preferences\" menu).",
    "You can password protect any of your client's returns from the \"Security\" menu.",
    "You can specify a \"master password\" for each of your clients (see \"Client (Filer) Management\" on the \"Module\" menu). In addition to protecting a client's form level passwords, the master password must be known in order to delete a client. ",
    "A collection of sample ASCII text files (ready for importing) is included on the \"Help\" menu.",
    "You can print Form 4419 from the \"Transmitter (IRS)\" page of the Transmitter/Submitter Information dialog.",
    "You can complete and print Forms W-7 and SS-4 from the \"Help\" menu.",
    "You can have the \"Enter\" key act like the \"Tab\" key by selecting \"Enter Key=Tab Key\" (see Desktop Preferences).",
    "You can have Quillant alert you when entering duplicate taxpayer id numbers by selecting \"Duplicate Taxpayer ID Alert\" (see Desktop Preferences).",
    "You can suppress zero currency amounts from printing by selecting \"Suppress Zeros When Printing\" (see Desktop Preferences).",
    "You can do a quick backup of a client's forms by selecting \"Backup\" from the \"File\" menu of the specific form.",
    "The decimal point can be automatically inserted in currency fields by selecting \"Implied Dollars and Cents\" (see Desktop Preferences).",
    "You can solve many alignment problems when printing Copy A returns by altering a form's laser or GDI offsets (see Preferences).",
    "Computer drawn forms can be nudged in any direction when printing. See the \"Nudge\" window, which is displayed while printing.",
    "You can e-mail your technical support questions from the \"Help\" menu.",
    "The F8 key can be used to save your changes when entering or editing tax forms.",
    "Clients participating in the Combined Federal/State Reporting Program (CFSP) must have the \"Combined Fed/State Filer\" indicator checked on their master record.",
    "You can apportion 1098 mortgage interest, amortization, real estate taxes and capital reserve funds among payers using the \"Apportion\" selection on the 1098 \"File\" menu.",
    "You can print the dates of ownership for cooperatives on Form 1098 (see \"Print apartment ownership information\" on the \"1098 Setup\" page of Client Management).",
    "You can recompute FICA Wages and Withholding for all employees by selecting \"Compute FICA for All Employees\" on the \"Tools\" menu of Form W-2.",
    "Each IRSTAX file you submit to the IRS FIRE system is automatically renamed by IRS. Always rename your IRSTAX file to the same name (see \"Rename an IRSTAX File\" on the \"Module\" menu).",
    "Each W2REPORT file you submit to the SSA BSO is assigned a WFID. Always rename your W2REPORT file to the same name as the WFID (see \"Rename a W2REPORT (W2) File\" or \"Rename a W2REPORT (W2C) File\" on the \"Module\" menu).",
    "Quillant can print recipient returns to distinct PDF files using VEXA's FREE ZIROROV writer.",
};

}  // namespace

namespace Main {

void SetUpTips(TTips& tips)
{
    // The tips component keeps its own state under this section of the application's key, separate
    // from the other settings sections.
    tips.RegistryKey = settings::AppKey().Section(QStringLiteral("Tips"));
    // The year comes from the last four characters of kYearTag, the same rule the shortcut names
    // use, so the header and the shortcuts always show the same year.
    tips.Header = QStringLiteral("Zuz Uzad Uvirodiduzi for ") + Vexa::RightStr(QString::fromLatin1(kYearTag), 4);
    tips.Title = QStringLiteral("Quillant's Tip of the Day");
    // The list is cleared first so that a second call replaces the tips instead of adding each one
    // again.
    tips.Tips.clear();
    // The range-for works here because kTips is a real array and not a pointer, so its length is
    // known at compile time.
    for (const char* tip : kTips)
        tips.Tips.append(QString::fromLatin1(tip));
}

}  // namespace Main
