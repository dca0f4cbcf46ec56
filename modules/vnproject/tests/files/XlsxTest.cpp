#include <vnproject/Xlsx.h>

#include <pagesupport/AddressSpaceLimit.h>

#include <wx/image.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

class Spreadsheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("vnproject-xlsx-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Every cell of every sheet as "sheet!A1=type:value" lines, read by openpyxl.
    std::string ReadBack(const std::filesystem::path& file)
    {
        const auto script = m_dir / "dump.py";
        std::ofstream(script)
            << "import sys, zipfile, openpyxl\n"
               "wb = openpyxl.load_workbook(sys.argv[1])\n"
               "for ws in wb.worksheets:\n"
               "    for row in ws.iter_rows():\n"
               "        for c in row:\n"
               "            if c.value is not None:\n"
               "                print(f'{ws.title}!{c.coordinate}={type(c.value).__name__}:{c.value}')\n"
               "    print(f'{ws.title} freeze={ws.freeze_panes} "
               "B.width={int(ws.column_dimensions[\"B\"].width)}')\n"
               "    print(f'{ws.title} hidden={ws.column_dimensions[\"D\"].hidden} merged={\",\".join(str(r) "
               "for r in ws.merged_cells.ranges)}')\n"
               "    d = ws.column_dimensions['D']\n"
               "    print(f'{ws.title} collapsed={d.collapsed} level={d.outline_level} "
               "paper={ws.page_setup.paperSize}')\n"
               "    p = ws.protection\n"
               "    print(f'{ws.title} protected={p.sheet} locked.insertColumns={p.insertColumns} "
               "locked.insertHyperlinks={p.insertHyperlinks} locked.insertRows={p.insertRows} "
               "locked.deleteColumns={p.deleteColumns}')\n"
               "media = [n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('xl/media/')]\n"
               "print(f'images={len(media)}')\n"
               "print('title=' + str(wb.properties.title) + ' author=' + str(wb.properties.creator))\n";
        return RunCommand("/usr/bin/python3 " + script.string() + " " + file.string() + " 2>&1");
    }

    std::filesystem::path m_dir;
};

} // namespace

TEST_F(Spreadsheet, WrittenCellsReadBackOneByOne)
{
    if (RunCommand("/usr/bin/python3 -c 'import openpyxl; print(1)' 2>/dev/null") != "1\n")
        GTEST_SKIP() << "python3-openpyxl is needed to read the spreadsheet back";
    const auto file = m_dir / "out.xlsx";
    {
        wxXlsxWorkbook book(wxString(file.string()), 0);
        wxXlsxFormat bold = book.AddFormat();
        bold.SetBold();
        bold.SetNumFormatIndex(2);
        bold.SetBackgroundColor(wxColour(255, 0, 0));
        wxXlsxWorksheet sheet = book.AddWorksheet(wxString::FromUTF8("Stream \xC3\xBC"
                                                                     "bersicht"));
        ASSERT_TRUE(sheet.IsOk());
        EXPECT_EQ(sheet.WriteString(0, 0, wxString::FromUTF8("Na\xE2\x81\xBA in mg/l")), wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.WriteNumber(0, 1, 12.345, bold), wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.WriteNumber(1, 1, -1e-7), wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.WriteBoolean(2, 0, true), wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.WriteBlank(2, 1, bold), wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.WriteFormula(3, 0, "=B1*2"), wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.MergeRange(5, 0, 5, 2, "merged"), wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.SetColumn(1, 1, 20.0), wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.SetColumnOpt(3, 3, 10.0, 5), wxXLSX_NO_ERROR);
        wxXlsxFormat date = book.AddFormat();
        date.SetNumFormat("yyyy-mm-dd hh:mm:ss");
        EXPECT_EQ(sheet.WriteDateTime(4, 0, wxDateTime(15, wxDateTime::Mar, 2024, 10, 20, 30, 500), date),
                  wxXLSX_NO_ERROR);
        EXPECT_EQ(sheet.WriteString(1048576, 0, "x"), wxXLSX_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        sheet.FreezePanes(1, 0);
        sheet.SetPaper(wxPAPER_LETTER);
        // Bits 5 and 8: inserting hyperlinks and columns stay allowed, everything else is locked.
        sheet.Protect(wxString(), 0x120);

        // An image with options but no link or tip.
        wxInitializer init;
        wxImage::AddHandler(new wxPNGHandler);
        wxImage image(4, 3);
        const auto png = m_dir / "dot.png";
        ASSERT_TRUE(image.SaveFile(wxString(png.string()), wxBITMAP_TYPE_PNG));
        EXPECT_EQ(sheet.InsertImageOpt(7, 1, wxString(png.string()), wxXlsxImageOptions()), wxXLSX_NO_ERROR);

        wxXlsxWorksheet second = book.AddWorksheet(wxString());
        wxXlsxWorksheet third = book.AddWorksheet(wxString());
        ASSERT_TRUE(third.IsOk());
        EXPECT_EQ(third.WriteNumber(0, 0, 3), wxXLSX_NO_ERROR);
        EXPECT_FALSE(book.GetWorksheetByName("Missing").IsOk());
        EXPECT_TRUE(book.GetWorksheetByName("Sheet2").IsOk());
        EXPECT_FALSE(book.AddWorksheet("Sheet2").IsOk());
        EXPECT_TRUE(book.AddChart(12).IsOk());

        wxXlsxDocProperties props;
        props.SetTitle("Run comparison");
        props.SetAuthor("Plant engineer");
        EXPECT_TRUE(book.SetProperties(props));
        EXPECT_EQ(book.SetCustomProperty("Checked", true), wxXLSX_NO_ERROR);
        EXPECT_EQ(book.Close(), wxXLSX_NO_ERROR);
        EXPECT_FALSE(book.IsOk());
        EXPECT_EQ(book.Close(), wxXLSX_ERROR_NULL_PARAMETER_IGNORED);
    }
    const std::string dump = ReadBack(file);
    const std::string sheet = "Stream \xC3\xBC"
                              "bersicht";
    for (const std::string& expected :
         {sheet + "!A1=str:Na\xE2\x81\xBA in mg/l", sheet + "!B1=float:12.345", sheet + "!B2=float:-1e-07",
          sheet + "!A3=bool:True", sheet + "!A4=str:=B1*2", sheet + "!A5=datetime:2024-03-15 10:20:30",
          sheet + "!A6=str:merged", sheet + " freeze=A2 B.width=20", sheet + " hidden=True merged=A6:C6",
          sheet + " collapsed=True level=0 paper=9",
          sheet + " protected=True locked.insertColumns=False locked.insertHyperlinks=False "
                  "locked.insertRows=True locked.deleteColumns=True",
          std::string("images=1"), std::string("Sheet3!A1=int:3"),
          std::string("title=Run comparison author=Plant engineer")})
        EXPECT_NE(dump.find(expected + "\n"), std::string::npos) << expected << "\n--- read back:\n" << dump;
}

TEST_F(Spreadsheet, EmptyHandlesAreHarmlessAndAnUnclosedBookWritesNothing)
{
    wxXlsxFormat none;
    none.SetBold();
    none.SetFontName("Arial");
    wxXlsxWorksheet sheet;
    EXPECT_EQ(sheet.WriteNumber(0, 0, 1.0), wxXLSX_ERROR_NULL_PARAMETER_IGNORED);
    sheet.FreezePanes(1, 1);
    const auto file = m_dir / "never.xlsx";
    {
        wxXlsxWorkbook book(wxString(file.string()), 1);
        wxXlsxWorksheet s = book.AddWorksheet("A");
        EXPECT_EQ(s.WriteNumber(0, 0, 1.0, none), wxXLSX_NO_ERROR);
        wxXlsxWorkbook moved(std::move(book));
        EXPECT_FALSE(book.IsOk());
        EXPECT_TRUE(moved.IsOk());
    }
    EXPECT_FALSE(std::filesystem::exists(file));

    wxXlsxWorkbook unwritable(wxString((m_dir / "no-such-folder" / "x.xlsx").string()), 0);
    unwritable.AddWorksheet("A");
    EXPECT_EQ(unwritable.Close(), wxXLSX_ERROR_CREATING_XLSX_FILE);
}

// A workbook written over an earlier one replaces it only when written whole: one that cannot be
// written (the process's file size limit stands in for a disk that takes no more) or is never
// closed leaves the earlier file as it was, still a valid archive, and the reason is said.
TEST_F(Spreadsheet, AWorkbookThatFailsKeepsTheEarlierFile)
{
    const auto file = m_dir / "book.xlsx";
    const auto fill = [](wxXlsxWorkbook& book, int rows) {
        wxXlsxWorksheet sheet = book.AddWorksheet("A");
        for (int r = 0; r < rows; ++r)
            sheet.WriteString(r, 0, wxString::Format("row %d of a text that takes some room", r));
    };
    {
        wxXlsxWorkbook book(wxString(file.string()), 0);
        fill(book, 10);
        ASSERT_EQ(book.Close(), wxXLSX_NO_ERROR);
    }
    const auto unzipTest = [&] { return std::system(("unzip -tqq '" + file.string() + "' >/dev/null 2>&1").c_str()); };
    ASSERT_EQ(unzipTest(), 0);
    const auto size = std::filesystem::file_size(file);
    const auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator());
    };
    {
        wxXlsxWorkbook book(wxString(file.string()), 0);
        fill(book, 20000);
    }
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(entries(), 1);

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    wxXlsxError closed = wxXLSX_NO_ERROR;
    wxString reason;
    {
        wxXlsxWorkbook book(wxString(file.string()), 0);
        fill(book, 20000);
        rlimit small = before;
        small.rlim_cur = 2048;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        closed = book.Close();
        ::setrlimit(RLIMIT_FSIZE, &before);
        reason = book.GetFailureReason();
    }
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(closed, wxXLSX_NO_ERROR);
    EXPECT_EQ(reason, "The file is larger than the disk or the system allows.");
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(unzipTest(), 0);
    EXPECT_EQ(entries(), 1);
}

// A process that ends in the middle of writing a workbook over an earlier one leaves the earlier
// file as it was, a valid archive. The child is ended by the system at the byte its file size limit
// allows: beyond each part the library writes for itself, within the archive written beside the
// target, which the child leaves half written.
TEST_F(Spreadsheet, AProcessEndedWhileWritingAWorkbookLeavesTheEarlierFile)
{
    const auto file = m_dir / "book.xlsx";
    const auto fill = [](wxXlsxWorkbook& book) {
        // Twenty sheets of numbers: each part some 600 kB, the archive some 2 MB.
        for (int s = 0; s < 20; ++s) {
            wxXlsxWorksheet sheet = book.AddWorksheet(wxString::Format("S%d", s));
            for (int r = 0; r < 3000; ++r)
                for (int c = 0; c < 4; ++c)
                    sheet.WriteNumber(r, c, (r * 7919.0 + c * 104729.0 + s) / 13.0);
        }
    };
    {
        wxXlsxWorkbook book(wxString(file.string()), 0);
        book.AddWorksheet("Earlier").WriteString(0, 0, "earlier");
        ASSERT_EQ(book.Close(), wxXLSX_NO_ERROR);
    }
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string before = bytes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 1 << 20;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        rlimit noCore{};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        wxXlsxWorkbook book(wxString(file.string()), 0);
        fill(book);
        book.Close();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(std::system(("unzip -tqq '" + file.string() + "' >/dev/null 2>&1").c_str()), 0);
    // What the child left is the half-written archive beside the target, never the target.
    std::uintmax_t leftover = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        if (entry.path() != file)
            leftover += entry.file_size();
    EXPECT_EQ(leftover, std::uintmax_t{1} << 20);
}

// A workbook closed when the process has no more memory to give (its address space held to what
// it already has, so that any new mapping fails): the process goes on, the failure is one the caller can say in words, and the
// earlier file stays as it was, with nothing left beside it. The child holds the limit.
TEST_F(Spreadsheet, AWorkbookThatRunsOutOfMemoryKeepsTheEarlierFile)
{
    const auto file = m_dir / "book.xlsx";
    {
        wxXlsxWorkbook book(wxString(file.string()), 0);
        book.AddWorksheet("Earlier").WriteString(0, 0, "earlier");
        ASSERT_EQ(book.Close(), wxXLSX_NO_ERROR);
    }
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string before = bytes();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        rlimit noCore{};
        ::setrlimit(RLIMIT_CORE, &noCore);
        int code = 3;
        std::string words;
        {
            wxXlsxWorkbook book(wxString(file.string()), 0);
            wxXlsxWorksheet sheet = book.AddWorksheet("Later");
            // Distinct texts: the shared-string table the close writes out is some 4 MB.
            for (int r = 0; r < 60000; ++r)
                sheet.WriteString(r, 0, wxString::Format("row %d of a later workbook that runs out of memory", r));
            if (testsupport::HoldAddressSpace(0)) {
                try {
                    const wxXlsxError closed = book.Close();
                    code = closed == wxXLSX_NO_ERROR ? 1 : 0;
                    words = book.GetFailureReason().utf8_string();
                } catch (const std::bad_alloc&) {
                    code = 0; // caught by the command, which says so in words
                    words = "bad_alloc";
                } catch (...) {
                    code = 2;
                }
            }
        }
        (void)!::write(pipe[1], words.data(), words.size());
        ::close(pipe[1]);
        ::_exit(code);
    }
    ::close(pipe[1]);
    std::string words;
    char buffer[512];
    for (long n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        words.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the close ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written; 2: another failure escaped; 3: no limit";
    // A library that finds no memory says so through its result, or the allocation throws.
    EXPECT_TRUE(words == "Out of memory." || words == "bad_alloc") << words;
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1);
}

// A disk that takes no more bytes while a workbook is written over an earlier one: the failure
// says the disk is full and the earlier file stays as it was. The temporary beside the target is
// swapped for a link to the system's always-full device before the library writes into it.
TEST_F(Spreadsheet, AFullDiskWhileWritingAWorkbookIsSaidAndKeepsTheEarlierFile)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no always-full device";
    const auto file = m_dir / "book.xlsx";
    {
        wxXlsxWorkbook book(wxString(file.string()), 0);
        book.AddWorksheet("Earlier").WriteString(0, 0, "earlier");
        ASSERT_EQ(book.Close(), wxXLSX_NO_ERROR);
    }
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string before = bytes();
    wxXlsxError closed = wxXLSX_NO_ERROR;
    wxString reason;
    {
        wxXlsxWorkbook book(wxString(file.string()), 0);
        wxXlsxWorksheet sheet = book.AddWorksheet("Later");
        for (int r = 0; r < 2000; ++r)
            sheet.WriteString(r, 0, wxString::Format("row %d of the later workbook", r));
        int swapped = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            if (entry.path() != file) {
                std::filesystem::remove(entry.path());
                std::filesystem::create_symlink("/dev/full", entry.path());
                ++swapped;
            }
        ASSERT_EQ(swapped, 1);
        closed = book.Close();
        reason = book.GetFailureReason();
    }
    EXPECT_NE(closed, wxXLSX_NO_ERROR);
    EXPECT_EQ(reason, "The disk is full.");
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(std::system(("unzip -tqq '" + file.string() + "' >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1);
}
