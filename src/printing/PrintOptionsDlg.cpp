/*
 * Builds the two shared groups for a dialog and copies the labels the builders create into the
 * dialog's public label fields, where callers then fill them.
 */
#include "printing/PrintOptionsDlg.h"

#include "printing/PrintDlgParts.h"

QGroupBox* TPrintOptionsDlg::BuildTargetPrinterGroup()
{
    PrintDlgParts::PrinterLabels printer;
    QGroupBox* group = PrintDlgParts::TargetPrinterGroup(this, printer);
    lbPrinter = printer.printer;
    lbServer = printer.server;
    lbLocation = printer.location;
    lbPort = printer.port;
    return group;
}

QGroupBox* TPrintOptionsDlg::BuildClientGroup()
{
    PrintDlgParts::ClientLabels client;
    QGroupBox* group = PrintDlgParts::ClientGroup(this, client);
    lbClientID = client.id;
    lbClientName = client.name;
    lbContact = client.contact;
    lbTelephone = client.telephone;
    return group;
}
