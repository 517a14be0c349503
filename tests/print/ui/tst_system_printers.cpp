// The program's printers: installing the system's printers makes them the print run's seam, and a printer the
// print system does not have is not found, neither for its margins nor for a run.
#include "print/preview_paging.h"
#include "print/print_job.h"
#include "print/printer_offset.h"
#include "print/printer_seam.h"
#include "print/ui/system_printers.h"

#include <QPrinterInfo>
#include <QtTest>

using namespace print;

class TestSystemPrinters : public QObject {
    Q_OBJECT
private slots:
    void installedAsTheSeam()
    {
        setPrinterSeam(nullptr);
        installSystemPrinters();
        QVERIFY(printerSeam() != nullptr);
    }

    void aPrinterNotInstalledIsNotFound()
    {
        installSystemPrinters();
        const QString printer = QStringLiteral("없는프린터");
        QVERIFY(QPrinterInfo::printerInfo(printer).isNull());
        QVERIFY(!unprintableMargins(printer));
        PrintJob job;
        job.printer = printer;
        job.pages = {1};
        int drawn = 0;
        const PrintOutcome out = printPages(job, [&](canvas::Canvas &, int) { ++drawn; });
        QCOMPARE(out.failure, printer + QStringLiteral(" 프린터를 찾을 수 없습니다. 프린터를 다시 고르세요."));
        QCOMPARE(drawn, 0);
    }
};

QTEST_MAIN(TestSystemPrinters)
#include "tst_system_printers.moc"
