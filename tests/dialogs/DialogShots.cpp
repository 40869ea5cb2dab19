// Renders both row dialogs, filled as for a typical edit, into PNG files for the documentation:
//   dialog_shots <folder>   writes class-dialog.png, profile-dialog.png, server-dialog.png and
//   shifts-dialog.png there.
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "case/qt/ProfileForm.h"
#include "case/qt/ShiftsForm.h"

// Fills four dialog forms with sample values, shows them and saves a picture of each as PNG. The
// values are first set in plain field structures, which Load then passes to the forms; the profile
// and shifts forms get the same text as the class and server dialogs, so the pictures agree. The
// target is the folder given as first argument, or else the current one, and the exit code is 1
// when a picture cannot be saved.
int main(int argc, char** argv) {
    // Qt reads this variable while the application object is constructed, so it must be set before
    // that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QDir Out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    TDefClassForm ClassForm;
    TClassDialogFields Class;
    Class.InitDialog();
    Class.ClassBox.Items.erase(Class.ClassBox.Items.begin());  // A is taken by another row
    Class.ClassBox.SelectFirst();
    Class.ClassNameEdt = "Business customers";
    Class.DistTimeBox.Select("Gamma", false);
    Class.ATimeEdt = "4.5";
    Class.ACVEdt = "0.5";
    Class.ProfileText = "0:0.2;8:1.5;12:2;17:0.6";
    Class.MaxWaitEdt = "30";
    Class.JobProfitEdt = "12";
    Class.WaitCostRateEdt = "0.25";
    Class.GiveUpCostEdt = "8";
    ClassForm.Load(Class);
    ClassForm.show();

    TDefServerForm ServerForm;
    TServerDialogFields Server;
    Server.InitDialog(2.0);
    Server.ClassBox.Items = {"A", "B"};
    Server.ClassBox.SelectFirst();
    Server.ServerNameEdt = "Front desk";
    Server.PTimeEdt = "3.5";
    Server.ProtocolRgrp = 0;
    Server.ShiftsText = "0-6;8-12;13-17;22-24";
    ServerForm.Load(Server);
    ServerForm.show();
    App.processEvents();

    TProfileForm ProfileForm;
    ProfileForm.Load(Class.ProfileText);
    ProfileForm.show();
    TShiftsForm ShiftsForm;
    ShiftsForm.Load(Server.ShiftsText);
    ShiftsForm.show();
    App.processEvents();

    // The chain stops at the first picture that fails, and those after it are not written. Saving
    // creates no folder, so the target must exist.
    const bool Ok = ClassForm.grab().save(Out.filePath("class-dialog.png")) &&
                    ProfileForm.grab().save(Out.filePath("profile-dialog.png")) &&
                    ServerForm.grab().save(Out.filePath("server-dialog.png")) &&
                    ShiftsForm.grab().save(Out.filePath("shifts-dialog.png"));
    return Ok ? 0 : 1;
}
