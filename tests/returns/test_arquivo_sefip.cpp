// The SEFIP file: the field formatters, the files registry, and the records of a real export on a copy
// of the demo database: fixed width, the layout's order, the stored payroll's amounts in cents at the
// layout's positions, and each file stored with its lines under one export number.
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "returns/uConferenciaSefip.h"
#include "returns/uControlRegistroGeral.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace folha::test {
namespace {

using Mgr = TExportacaoSefipDBMGR;

// Expected amounts are turned into the exporter's own Currency type, so comparisons are made in
// that type and not between doubles.
Currency Rs(double v) { return Currency::FromDouble(v); }

// The INSS of an employee in 2025 (Portaria Interministerial MPS/MF 6/2025): 7.5 % up to 1,518.00,
// 9 % up to 2,793.88, 12 % up to 4,190.83 and 14 % up to 8,157.41, each on its band, summed.
Currency InssArq2025(double base) {
    // Each row is a band's ceiling and its rate. The rows must stay in ascending order, because
    // the loop takes the previous row's ceiling as the floor of the next band.
    const double faixas[][2] = {{1518.00, 0.075}, {2793.88, 0.09}, {4190.83, 0.12}, {8157.41, 0.14}};
    double inss = 0, de = 0;
    for (const auto &f : faixas) {
        // Only the slice of the base inside the band is charged. For 2,000.00 the first band gives
        // 1,518.00 x 7.5 % = 113.85, the second 482.00 x 9 % = 43.38, and the other two are
        // skipped. A base above 8,157.41 is cut by the min in the last band, so the result stops
        // growing at 951.63.
        if (base > de)
            inss += (std::min(base, f[0]) - de) * f[1];
        de = f[0];
    }
    // Rounding to the cent happens once, on the sum: 3,000.00 gives 113.85 + 114.8292 + 24.7344 =
    // 253.4136, hence 253.41. Rounding band by band could differ by a cent.
    return Currency::FromDouble(std::round(inss * 100) / 100);
}

//! The field at the layout's 1-based position.
std::string Campo(const std::string &linha, int inicio, int tamanho) {
    // The layout counts from 1 and substr from 0, hence the subtraction. A line that ends inside
    // the field yields a shorter string, and one that ends well before it makes substr throw, so a
    // truncated line cannot pass as blank.
    return linha.substr(size_t(inicio - 1), size_t(tamanho));
}

// Calls the static formatters directly, without a database or a manager. Each row holds a call's
// result next to the exact text expected, including the padding, since a field one character off
// would shift everything after it in a fixed-width line.
TEST(SefipCampos, FormattersFillCutAndCleanToTheirWidths) {
    struct Caso {
        std::string obtido, esperado;
    };
    // The rows fix the edge cases: a zero integer is blank or zero-filled according to the last
    // argument; text loses accents and punctuation, has double spaces collapsed, turns & into E,
    // and is then cut or padded on the right. A rate is written in tenths without a separator, so
    // 1.5 gives 15 and 0.5 gives 05. The inscription type is 1 for a CNPJ, 2 for a CEI, 3 for a
    // CPF and 0 for none.
    const Caso casos[] = {
        {Mgr::fFormataInt(0, 8, true), "        "},
        {Mgr::fFormataInt(0, 8, false), "00000000"},
        {Mgr::fFormataInt(123, 5, false), "00123"},
        {Mgr::fFormataStr("A&B", 5), "AEB  "},
        {Mgr::fFormataStr("Metalúrgica São João", 10), "Metalurgic"},
        {Mgr::fFormataStr("Rua  Ângelo, 12 - fundos", 22), "Rua Angelo 12 fundos  "},
        {Mgr::fFormataStr("", 3), "   "},
        {Mgr::fFormataRAT(Rs(1.5)), "15"},
        {Mgr::fFormataRAT(Rs(3)), "30"},
        {Mgr::fFormataRAT(Rs(2)), "20"},
        {Mgr::fFormataRAT(Rs(0.5)), "05"},
        {Mgr::fFormataRAT(Rs(0)), "00"},
        {Mgr::fFormataRAT(Rs(1.25)), "12"},
        {Mgr::ftipoInscricao("123.456.789-01"), "3"},
        {Mgr::ftipoInscricao("12.345.67890/12"), "2"},
        {Mgr::ftipoInscricao("12.345.678/0001-90"), "1"},
        {Mgr::ftipoInscricao(""), "0"},
        {Mgr::ConfiguraSerieCT("1230", "000"), "3000"},
        {Mgr::ConfiguraSerieCT("0", "000"), "000"},
        {Mgr::ConfiguraSerieCT("123", "12"), "12"},
        {Mgr::ConfiguraSerieCT("123", ""), ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

// Feeds the same four rows to the registry twice, once with a single file for everyone and once
// with a file per company, and checks which blocks each row opens and what is totalled for company
// 1.
TEST(SefipRegistro, FilesSplitByCompanyOnRequestAndBlocksOpenOncePerCompanyAndTaker) {
    struct Caso {
        bool porEmpresa;
        int arquivos;
    };
    // Two companies appear in the rows, so the split mode must end with two files and the joint
    // mode with one. The registry is built anew inside the loop because it remembers the blocks
    // already opened.
    for (const Caso c : {Caso{false, 1}, Caso{true, 2}}) {
        TControlRegistroGeral reg(nullptr);
        std::vector<std::array<bool, 3>> blocos;
        // Plays one payroll row in the order the registry needs: pArquivoGerado picks the file,
        // the three flags are read while the row is still not recorded, and pAddArquivo then adds
        // it to the file given by CodArquivo().
        const auto linha = [&](int emp, const std::string &insc, int col, int grrf) {
            reg.pArquivoGerado(12, 115, emp, insc, " ", "30", c.porEmpresa);
            blocos.push_back({reg.DeveGerar00(), reg.DeveGerar10(), reg.DeveGerar20()});
            reg.pAddArquivo(reg.CodArquivo(), 12, 115, emp, insc, " ", "30", Rs(1000), Rs(80), col, 0, c.porEmpresa, grrf);
        };
        // The first row finds nothing open, so it asks for the file header, the company block and
        // the taker block together.
        linha(1, "11111111000191", 1, 0);
        linha(1, "11111111000191", 2, 2); // same company and taker: no block; GRRF adds its base only
        linha(1, "22222222000191", 3, 0); // a new taker inscription: a taker block only
        // A new company needs its own company and taker blocks in both modes. A new header is due
        // only when files are split by company, which is why the last flag check below depends on
        // porEmpresa.
        linha(2, "33333333000191", 4, 0);
        EXPECT_EQ(int(reg.FListaArquivos.size()), c.arquivos);
        EXPECT_EQ(blocos[0], (std::array<bool, 3>{true, true, true}));
        EXPECT_EQ(blocos[1], (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(blocos[2], (std::array<bool, 3>{false, false, true}));
        EXPECT_EQ(blocos[3], (std::array<bool, 3>{c.porEmpresa, true, true}));
        // Company 1 is in the first file in both modes. The companies of a file are keyed by their
        // code as text zero-filled to eight digits, and at() throws if the key is absent.
        const TEmpresaGerada &e1 = reg.FListaArquivos.begin()->second.FListaEmpresas.at("00000001");
        // Bases 3 x 1,000.00; FGTS 80.00 of the two rows without GRRF.
        EXPECT_EQ(e1.wBaseGuia, Rs(3000));
        EXPECT_EQ(e1.wValorGuia, Rs(160));
        // The GRRF row still counts as a worker, although its 80.00 is left out of the guide's
        // value.
        EXPECT_EQ(e1.wListaColaboradores.size(), 3u);
    }
    // A line for a file never registered is not kept.
    TListaArqGerado lista;
    // File 7 was never added to this list, so the call must leave the list empty instead of
    // creating an entry for it.
    lista.AddRegistro(7, "0", 0, "00");
    EXPECT_TRUE(lista.wListaArquivos.empty());
}

// Fixture for exports run end to end. A test stores payslips with Folha, builds a request with
// Pedido, runs ExportaSefip and reads the resulting lines by position, finding a worker's line
// through the PIS. Exec changes the database, and LinhasDe returns query rows as text with the
// columns joined by a bar.
class SefipArquivoTest : public DemoDatabaseTest {
protected:
    //! A stored normal payroll of the month: salary base for FGTS and INSS, the FGTS at 8 % and the INSS
    //! of the 2025 table; the 13th salary paid in it with its FGTS and INSS bases.
    void Folha(int col, double base, double base13 = 0) {
        // Eight per cent of an amount, expressed in cents, is the amount times 8, so rounding that
        // product and dividing by 100 gives a value exact to the cent: 385.00 x 8 = 3080, that is
        // 30.80.
        const Currency fgts = Rs(std::round(base * 8) / 100), fgts13 = Rs(std::round(base13 * 8) / 100);
        // This is a plain insert for company 1 in December 2025. A test whose employees already
        // have a payslip for that month has to delete it first, as the address test does. With no
        // 13th base, the 13th salary columns receive zero and not null.
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN, BDBFGTS13FN, "
             "BDFGTS13FN, BDBINSSFN, BDINSSFN, BDBINSS13FN) values (1, " +
             std::to_string(col) + ", 202512, " + Rs(base).ToString(2) + ", " + fgts.ToString(2) + ", " +
             Rs(base13).ToString(2) + ", " + fgts13.ToString(2) + ", " + Rs(base).ToString(2) + ", " +
             InssArq2025(base).ToString(2) + ", " + Rs(base13).ToString(2) + ")");
    }
    static TPedidoConferenciaSefip Pedido(std::vector<int> colaboradores) {
        TPedidoConferenciaSefip p;
        // Months travel as year times 100 plus month, so 202512 is December 2025, the same month
        // that Folha stores.
        p.competencia = 202512;
        p.colaboradores = std::move(colaboradores);
        p.data_fgts = TDateTime::EncodeDate(2024, 1, 7); // before FGTS Digital: SEFIP still collects
        return p;
    }
    // Brings the stored PIS to the form used in the file: digits only, zero-filled on the left to
    // 11. For example, 123.45678.90-1 becomes 12345678901. An unknown employee makes at(0) throw.
    static std::string Pis(int col) {
        std::string d;
        const std::string pis =
            LinhasDe("select BDPISCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = " + std::to_string(col))
                .at(0);
        for (char c : pis)
            if (c >= '0' && c <= '9')
                d += c;
        // The size is capped at 11 before the subtraction because it is unsigned: a longer value
        // would otherwise wrap round to a huge count of zeros.
        return std::string(11 - std::min<size_t>(d.size(), 11), '0') + d;
    }
    // Returns the first worker record (type 30) with the employee's PIS, or null when there is
    // none. The pointer refers into the export result, so that result must outlive it. When two
    // contracts share a PIS, it cannot tell their lines apart.
    static const std::string *Trabalhador(const TArquivoSefipExportado &a, int col) {
        const std::string pis = Pis(col);
        for (const std::string &l : a.linhas)
            if (l.substr(0, 2) == "30" && Campo(l, 33, 11) == pis)
                return &l;
        return nullptr;
    }
};

// Checks the frame of a small file: line width, character set, record order, and the header and
// trailer fields that do not depend on amounts.
TEST_F(SefipArquivoTest, EveryLineIsFixedWidthInTheLayoutsOrderWithTheHeaderAndTrailerFields) {
    Folha(1, 3850.00);
    Folha(2, 4620.00, 385.00);
    const auto r = ExportaSefip(Pedido({1, 2}));
    // An ASSERT and not an EXPECT, because the next line indexes the first file and must not run
    // on an empty list. The other exports below follow the same pattern.
    ASSERT_EQ(r.arquivos.size(), 1u);
    const auto &linhas = r.arquivos[0].linhas;
    ASSERT_EQ(linhas.size(), 5u); // header, company, two workers, trailer
    for (const std::string &l : linhas) {
        EXPECT_EQ(l.size(), 360u) << l;
        EXPECT_EQ(l.back(), '*');
        // Printable ASCII only. An accented letter that escaped the formatters would fail here,
        // and in a multi-byte encoding it would also move the columns after it.
        EXPECT_TRUE(std::all_of(l.begin(), l.end(), [](char c) { return c >= 32 && c < 127; })) << l;
    }
    const std::string &h = linhas.front();
    EXPECT_EQ(Campo(h, 1, 2), "00");
    EXPECT_EQ(Campo(h, 54, 1), "1");
    EXPECT_EQ(Campo(h, 292, 6), "202512");
    EXPECT_EQ(Campo(h, 298, 3), "115");
    EXPECT_EQ(Campo(h, 301, 1), "1");        // GRF on time
    EXPECT_EQ(Campo(h, 303, 8), "        "); // indicator 1 carries no date
    EXPECT_EQ(Campo(h, 311, 1), "1");
    EXPECT_EQ(Campo(h, 327, 1), "1");
    EXPECT_EQ(Campo(h, 328, 14), std::string(14, ' ')); // no supplier inscription set
    // The trailer is type 90, a run of 51 nines, 306 blanks and the closing asterisk: 2 + 51 + 306
    // + 1 = 360.
    EXPECT_EQ(linhas.back(), "90" + std::string(51, '9') + std::string(306, ' ') + "*");
    EXPECT_EQ(Campo(linhas[1], 1, 2), "10");
    // Workers follow the company by PIS.
    EXPECT_EQ(Campo(linhas[2], 1, 2), "30");
    EXPECT_EQ(Campo(linhas[3], 1, 2), "30");
    // Both values are zero-filled to 11 digits, so comparing them as text gives the numeric order.
    EXPECT_LT(Campo(linhas[2], 33, 11), Campo(linhas[3], 33, 11));
    EXPECT_EQ(Campo(linhas[2], 4, 14), Campo(linhas[1], 4, 14)); // the company's inscription
}

// Follows the stored amounts into the worker records. Amount fields are 15 digits wide, in cents
// and zero-filled, so 3,850.00 is expected as 385000 behind nine zeros.
TEST_F(SefipArquivoTest, WorkerAmountsAreThePayslipsInCents) {
    Folha(1, 3850.00);
    Folha(2, 4620.00, 385.00);
    const auto r = ExportaSefip(Pedido({1, 2}));
    ASSERT_EQ(r.arquivos.size(), 1u);
    const std::string *ana = Trabalhador(r.arquivos[0], 1), *carlos = Trabalhador(r.arquivos[0], 2);
    // Both pointers are checked before they are dereferenced: Trabalhador returns null when a
    // worker has no line.
    ASSERT_TRUE(ana && carlos);
    // Remuneration without 13th: the FGTS base of the month, 3,850.00 = 385000 cents.
    EXPECT_EQ(Campo(*ana, 168, 15), "000000000385000");
    // Ana has no 13th salary in this payslip, and an absent amount is written as zeros, not
    // blanks. The occurrence code further on does the opposite and stays blank when there is none.
    EXPECT_EQ(Campo(*ana, 183, 15), std::string(15, '0'));
    EXPECT_EQ(Campo(*ana, 200, 2), "  "); // one employment: no occurrence, no withheld INSS
    EXPECT_EQ(Campo(*ana, 202, 15), std::string(15, '0'));
    EXPECT_EQ(Campo(*ana, 52, 2), "01");
    // Carlos: 4,620.00 = 462000 cents; the 13th salary paid in December, 385.00 = 38500 cents, as 13th
    // remuneration and as the 13th base of the month's movement.
    EXPECT_EQ(Campo(*carlos, 168, 15), "000000000462000");
    EXPECT_EQ(Campo(*carlos, 183, 15), "000000000038500");
    EXPECT_EQ(Campo(*carlos, 232, 15), "000000000038500");
}

// Two contracts of one person are recognised by their equal PIS. The stored occurrence is set to 0
// in both, so the 05 expected in the lines has to come from the exporter.
TEST_F(SefipArquivoTest, TwoBondsOfOnePersonDeclareTheInssWithheldOfEachPayslip) {
    // One person in two contracts (same PIS), the later admitted with the lower code: both get
    // occurrence 05 and the INSS withheld of their own payslip.
    Exec("update QRH_EMP_TCOLCON set BDPISCOL = '123.45678.90-1', BDOCORRENCIACOL = 0, BDDATAADMCOL = "
         "'2020-01-01' where BDCODEMP = 1 and BDCODCOL = 1");
    Exec("update QRH_EMP_TCOLCON set BDPISCOL = '123.45678.90-1', BDOCORRENCIACOL = 0, BDDATAADMCOL = "
         "'2010-01-01' where BDCODEMP = 1 and BDCODCOL = 2");
    // The two bases differ so that the withheld amounts differ as well, which shows that each line
    // takes the INSS of its own payslip and not a sum or a copy of the other.
    Folha(1, 3000.00);
    Folha(2, 2000.00);
    const auto r = ExportaSefip(Pedido({1, 2}));
    ASSERT_EQ(r.arquivos.size(), 1u);
    std::vector<std::string> descontos;
    for (const std::string &l : r.arquivos[0].linhas)
        if (l.substr(0, 2) == "30") {
            EXPECT_EQ(Campo(l, 200, 2), "05");
            descontos.push_back(Campo(l, 202, 15));
        }
    // The two lines share a PIS, so their relative order is not part of what is tested. The fields
    // are sorted, and since they have equal width the text order is also the numeric order.
    std::sort(descontos.begin(), descontos.end());
    // 3,000.00: 1,518.00 x 7.5 % + 1,275.88 x 9 % + 206.12 x 12 % = 113.85 + 114.83 + 24.73 = 253.41;
    // 2,000.00: 113.85 + 482.00 x 9 % = 113.85 + 43.38 = 157.23.
    EXPECT_EQ(InssArq2025(3000.00), Rs(253.41));
    EXPECT_EQ(InssArq2025(2000.00), Rs(157.23));
    EXPECT_EQ(descontos, (std::vector<std::string>{"000000000015723", "000000000025341"}));
}

// Gives employee 1 a termination dated within the exported month and follows it to three places:
// the movement record (type 32), the worker's remuneration, and the movements report table.
TEST_F(SefipArquivoTest, ATerminationInTheMonthWritesItsMovementAndThePayrollsInssBase) {
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values (1, 1, "
         "'2025-12-15', 202512, 2)");
    Folha(1, 1925.00);
    const auto r = ExportaSefip(Pedido({1}));
    ASSERT_EQ(r.arquivos.size(), 1u);
    const auto &linhas = r.arquivos[0].linhas;
    const auto mov = std::find_if(linhas.begin(), linhas.end(), [](const std::string &l) { return l.substr(0, 2) == "32"; });
    // The iterator is dereferenced below, so the test stops here if no movement record was
    // written.
    ASSERT_NE(mov, linhas.end());
    // The termination's SEFIP movement code (L when its kind names none).
    const std::string codigo = LinhasDe("select coalesce((select K.BDCODMOVSEFIP from QRH_BASE_TPREPRESC K where "
                                        "K.BDCODPRES = 2), 'L') from RDB$DATABASE")
                                   .at(0);
    // The field is two characters wide while a code may have one, such as L, so the padding is
    // trimmed before the comparison. The expected code is read from the database in the same way
    // for any kind of termination.
    EXPECT_EQ(Trim(Campo(*mov, 124, 2)), codigo);
    // Dates in the file are written day, month, year without separators: 2025-12-15 becomes
    // 15122025.
    EXPECT_EQ(Campo(*mov, 126, 8), "15122025");
    EXPECT_EQ(Campo(*mov, 33, 11), Pis(1));
    // The movement sorts after its worker's record.
    const auto trab = std::find_if(linhas.begin(), linhas.end(), [](const std::string &l) { return l.substr(0, 2) == "30"; });
    ASSERT_NE(trab, linhas.end());
    // Both iterators point into the same vector, so comparing them compares the positions of the
    // lines.
    EXPECT_LT(trab, mov);
    // Terminated in the month: the remuneration is the INSS base of the stored payroll, 1,925.00.
    EXPECT_EQ(Campo(*trab, 168, 15), "000000000192500");
    // The SEFIP movements report lists it with its date.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODMOV, BDDATAMOV from QRHF_EXP_SEFIP_MOV where BDORDEMEXPORTACAO = " +
                       std::to_string(r.exportacao)),
              std::vector<std::string>{"1|" + codigo + "|15/12/2025"});
}

// Runs the same request twice and then looks at what was stored: separate export numbers, each
// with its own file, and the lines readable again through the file's key.
TEST_F(SefipArquivoTest, EachFileIsStoredWithItsLinesUnderOneExportNumberPerRun) {
    Folha(1, 3850.00);
    const auto r1 = ExportaSefip(Pedido({1}));
    const auto r2 = ExportaSefip(Pedido({1}));
    ASSERT_EQ(r1.arquivos.size(), 1u);
    ASSERT_EQ(r2.arquivos.size(), 1u);
    EXPECT_GT(r1.exportacao, 0);
    EXPECT_NE(r1.exportacao, r2.exportacao);
    EXPECT_EQ(LinhasArquivoSefip(r1.arquivos[0].chave), r1.arquivos[0].linhas);
    // The second file is compared with the first one's lines on purpose: on unchanged data a new
    // run must produce identical text, so nothing tied to the run, such as its export number, may
    // appear in the lines.
    EXPECT_EQ(LinhasArquivoSefip(r2.arquivos[0].chave), r1.arquivos[0].linhas);
    // The last column is the modality, a single blank for this file, which is why the expected row
    // ends with a bar and a space.
    EXPECT_EQ(LinhasDe("select BDORDEMEXPORTACAO, BDCOMPETENCIA, BDCODREC, BDMODALIDADE from QRH_ARQ_EXP_SEFIP "
                       "where BDCHAVE = " +
                       std::to_string(r1.arquivos[0].chave)),
              std::vector<std::string>{std::to_string(r1.exportacao) + "|202512|115| "});
    EXPECT_EQ(ArquivosDaExportacaoSefip(r2.exportacao), std::vector<int>{r2.arquivos[0].chave});
    // An export number that does not exist is reported as invalid data and not answered with an
    // empty list.
    EXPECT_THROW(ArquivosDaExportacaoSefip(999999), EDadosInvalidos);
    // The accountant's task of the tax is written off for the company, by the last export.
    EXPECT_EQ(LinhasDe("select BDORDEMEXPORTACAO from QRH_TAREFA_BAIXA_IMPOSTO where BDCODEMP = 1"),
              std::vector<std::string>{std::to_string(r2.exportacao)});
    // The conference stores nothing.
    ConfereSefip(Pedido({1}));
    // Two rows are left by the two exports above. A third would mean that ConfereSefip had stored
    // a file.
    EXPECT_EQ(LinhasDe("select count(*) from QRH_ARQ_EXP_SEFIP"), std::vector<std::string>{"2"});
}

// Missing registration data must not stop the export: each gap becomes an entry of kind "erro" and
// the file keeps its full set of lines.
TEST_F(SefipArquivoTest, MissingRegistrationDataIsListedAndTheLineStillWritten) {
    Folha(1, 3850.00);
    // Without responsavel_empresa in the request, the office answers for the file, so emptying its
    // district and phone leaves gaps in the header.
    Exec("update TESCRITORIO set BDBAIESC = null, BDFONEESC = null");
    // A C.B.O. made of zeros has to be treated like one that was never filled in.
    Exec("update QRH_EMP_TCOLCON set BDCBOCOL = '000000' where BDCODEMP = 1 and BDCODCOL = 1");
    const auto r = ExportaSefip(Pedido({1}));
    ASSERT_EQ(r.arquivos.size(), 1u);
    // Matches the start of the message only, because some messages go on with the company and
    // worker names, which come from the demo data.
    const auto tem = [&](const std::string &texto) {
        return std::any_of(r.inconsistencias.begin(), r.inconsistencias.end(),
                           [&](const auto &i) { return i.first == "erro" && i.second.find(texto) == 0; });
    };
    EXPECT_TRUE(tem("[Campo obrigatório] Bairro do responsável não informado."));
    // An office without a phone leaves the field blank, and is told so.
    EXPECT_TRUE(tem("[Campo obrigatório] (DDD) Telefone do responsável não informado."));
    EXPECT_TRUE(tem("[Campo obrigatório] C.B.O. não informado. Empresa: 1 - "));
    // Header, company, one worker and trailer: no line was dropped because of the errors.
    EXPECT_EQ(r.arquivos[0].linhas.size(), 4u);
}

// Tests the compensation sums on the manager itself, without an export. The datasets it reads are
// filled by hand in memory, with just the fields this calculation needs.
TEST_F(SefipArquivoTest, CompensationsCountOnlyTheSefipsGpsRowsOfACompanyOfTheList) {
    std::unique_ptr<TExportacaoSefipDBMGR> m(TExportacaoSefipDBMGR::CreateMgr(nullptr));
    TComponent dono;
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    // The reference month supplies the period returned with a compensation, so the expected start
    // and end are both 202512.
    referencia->SetDate(TDateTime::EncodeDate(2025, 12, 1));
    m->SetReferencia(referencia);
    m->FClientEmpresas = TSQLMGR::CreateMgr(nullptr);
    m->FClientEmpresas->AddFieldDef("BDCODEMP", VarType::Integer);
    m->FClientEmpresas->AddFieldDef("bdcnpjemp", VarType::Text, 18);
    m->FClientGPS = TSQLMGR::CreateMgr(nullptr);
    for (const char *c : {"BDCODEMP", "BDCODTPCC", "BDGPSSEFIP"})
        m->FClientGPS->AddFieldDef(c, VarType::Integer);
    for (const char *c : {"BDCOMPAC", "BDCOMPAC13R", "BDCOMPPBM", "BDCOMPPBM13R"})
        m->FClientGPS->AddFieldDef(c, VarType::Money);
    // One GPS row. An empty Variant in tpcc stands for a row with no cost centre, and marca goes
    // into BDGPSSEFIP, which decides whether the row counts.
    struct Linha {
        int emp;
        Variant tpcc;
        int marca;
        double ac, ac13;
    };
    // Company 1: 100.00 + 10.00 on the SEFIP's GPS rows, 999.00 on the others; company 2: 50.00.
    for (const Linha &l :
         {Linha{1, Variant(), 1, 100, 10}, Linha{1, Variant(), 0, 999, 0}, Linha{2, Variant(), 1, 50, 0}}) {
        m->FClientGPS->Append();
        m->FClientGPS->FN("BDCODEMP") = Variant(l.emp);
        m->FClientGPS->FN("BDCODTPCC") = l.tpcc;
        m->FClientGPS->FN("BDGPSSEFIP") = Variant(l.marca);
        m->FClientGPS->FN("BDCOMPAC") = Variant(Rs(l.ac));
        m->FClientGPS->FN("BDCOMPAC13R") = Variant(Rs(l.ac13));
        m->FClientGPS->FN("BDCOMPPBM") = Variant(Currency());
        m->FClientGPS->FN("BDCOMPPBM13R") = Variant(Currency());
        m->FClientGPS->Post();
    }
    // Two conditions open the AC compensation: the general switch and the company's presence in
    // the list. Company 2 has a marked row of 50.00 but is not listed, so it must get zero.
    m->FAC = true;
    m->FListaAC = {1};
    struct Caso {
        int empresa, cc;
        double compensacao;
        int inicio;
    };
    // Cost centres -1 and 0 must both reach the company's row without a cost centre: 100.00 +
    // 10.00 = 110.00, with the unmarked 999.00 left out. For company 2 the amount and both months
    // stay at zero.
    for (const Caso &c : {Caso{1, -1, 110, 202512}, Caso{1, 0, 110, 202512}, Caso{2, -1, 0, 0}}) {
        Currency comp;
        int inicio = 0, fim = 0;
        m->GetCompensacaoAC(comp, inicio, fim, c.empresa, c.cc);
        EXPECT_EQ(comp, Rs(c.compensacao)) << c.empresa << " " << c.cc;
        EXPECT_EQ(inicio, c.inicio);
        EXPECT_EQ(fim, c.inicio);
    }
    // Outside the lists nothing is added.
    Currency comp;
    int inicio = 0, fim = 0;
    // FListaPBM-style settings were not given to the manager here, so the second kind of
    // compensation leaves the amount it receives at zero.
    m->GetCompensacaoPBM(comp, inicio, fim, 1, -1);
    EXPECT_EQ(comp, Currency());
}

// The partners of company 1: one who left in June 2025, one who does not answer for the company, one
// who enters in 2026; the responsible one in force in December 2025 is added by each test as it needs.
void SociosForaDeVigencia() {
    // Each of the three partners fails one condition. The codes 1 and 2 come before the valid
    // partner's 5 and the code 9 after it, so taking the first or the last row would put a wrong
    // name in the header. The names and districts differ so that such a mistake shows.
    Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDNOMSOC, BDRESPONSAVELSOC, BDREFENTSOC, BDREFSAISOC, "
         "BDBAISOC, BDTELRESSOC) values (1, 1, 'JOAO ANTIGO', 'TRUE', 201001, 202506, 'VELHO', '1111-1111')");
    Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDNOMSOC, BDRESPONSAVELSOC, BDREFENTSOC, BDBAISOC) values "
         "(1, 2, 'PEDRO QUOTISTA', 'FALSE', 201001, 'QUOTAS')");
    Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDNOMSOC, BDRESPONSAVELSOC, BDREFENTSOC, BDBAISOC) values "
         "(1, 9, 'ANA FUTURA', 'TRUE', 202601, 'NOVO')");
}

// Pads a text with blanks on the right to the width n, whatever that width is. The text must not
// be longer than n: the unsigned subtraction would wrap and the string constructor would throw.
std::string Campo60(const std::string &t, size_t n) { return t + std::string(n - t.size(), ' '); }

// With the company answering for its own file, the header contact comes from the partner who is
// responsible and in force in the month. The partners out of force are inserted first, so the
// choice itself is tested as well as the formatting.
TEST_F(SefipArquivoTest, ACompanyAnsweringForItsFileHasItsResponsiblePartnersContactInTheHeader) {
    Folha(1, 3850.00);
    SociosForaDeVigencia();
    Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDNOMSOC, BDRESPONSAVELSOC, BDREFENTSOC, BDLOGRSOC, "
         "BDENDSOC, BDNUMSOC, BDCOMPLSOC, BDBAISOC, BDCEPSOC, BDDDDSOC, BDTELRESSOC, BDEMAILSOC) values (1, 5, "
         "'MARIA SOUZA LIMA', 'TRUE', 202001, 'RUA', 'DAS FLORES', '120', 'SALA 3', 'CENTRO', '88010-400', '(48)', "
         "'3222-1234', 'maria@empresa.com.br; outra@empresa.com.br')");
    struct Caso {
        std::string numero, endereco;
    };
    // A missing number is written "S/N", whose slash the address field does not carry.
    for (const Caso &c : {Caso{"120", "RUA DAS FLORES 120 SALA 3"}, Caso{"S/N", "RUA DAS FLORES SN SALA 3"},
                          Caso{"", "RUA DAS FLORES SN SALA 3"}}) {
        // Only the house number changes between the cases. An empty number and a stored "S/N" must
        // end in the same address text.
        Exec("update EMPRESAS_TSOC set BDNUMSOC = '" + c.numero + "' where BDCODEMP = 1 and BDCODSOC = 5");
        TPedidoConferenciaSefip p = Pedido({1});
        p.responsavel_empresa = true;
        const auto r = ExportaSefip(p);
        ASSERT_EQ(r.arquivos.size(), 1u);
        const std::string &h = r.arquivos[0].linhas.front();
        ASSERT_EQ(h.size(), 360u);
        EXPECT_EQ(Campo(h, 55, 1), "1"); // the company's CNPJ answers, not the office's
        EXPECT_EQ(Campo(h, 100, 20), Campo60("MARIA SOUZA LIMA", 20));
        // The address is joined from street type, street, number and complement, and then padded
        // to 50 characters.
        EXPECT_EQ(Campo(h, 120, 50), Campo60(c.endereco, 50)) << c.numero;
        EXPECT_EQ(Campo(h, 170, 20), Campo60("CENTRO", 20));
        EXPECT_EQ(Campo(h, 190, 8), "88010400");
        // The area code loses its parentheses and the phone its hyphen. The phone is aligned to
        // the right, so eight digits leave two blanks in front in a field of ten.
        EXPECT_EQ(Campo(h, 220, 2), "48");
        EXPECT_EQ(Campo(h, 222, 10), "  32221234");
        // The partner has two e-mail addresses separated by a semicolon, and only the first goes
        // into the file. Its at sign and dots are kept, unlike punctuation in ordinary text
        // fields.
        EXPECT_EQ(Campo(h, 232, 60), Campo60("maria@empresa.com.br", 60));
        // A complete partner record must leave no message about the responsible contact, so any
        // entry with that word fails the test and is printed.
        for (const auto &i : r.inconsistencias)
            EXPECT_EQ(i.second.find("responsável"), std::string::npos) << i.second;
    }
}

// The same setting as the test above but without the valid partner. The header fields stay blank
// and a single message explains why.
TEST_F(SefipArquivoTest, ACompanyAnsweringForItsFileWithoutAResponsiblePartnerInForceIsListed) {
    Folha(1, 3850.00);
    SociosForaDeVigencia();
    TPedidoConferenciaSefip p = Pedido({1});
    p.responsavel_empresa = true;
    const auto r = ExportaSefip(p);
    ASSERT_EQ(r.arquivos.size(), 1u);
    const std::string &h = r.arquivos[0].linhas.front();
    EXPECT_EQ(Campo(h, 100, 20), std::string(20, ' ')); // no other partner stands in
    EXPECT_EQ(Campo(h, 170, 20), std::string(20, ' '));
    const auto tem = [&](const std::string &texto) {
        return std::any_of(r.inconsistencias.begin(), r.inconsistencias.end(),
                           [&](const auto &i) { return i.first == "erro" && i.second.find(texto) == 0; });
    };
    EXPECT_TRUE(tem("[Campo obrigatório] A empresa 1 responde pelo arquivo, mas não tem sócio responsável em vigor "
                    "na competência 12/2025"));
    // The specific message replaces the general ones about an empty name and district, which would
    // only repeat the same cause.
    EXPECT_FALSE(tem("[Campo obrigatório] Nome da pessoa para contato não informado."));
    EXPECT_FALSE(tem("[Campo obrigatório] Bairro do responsável não informado."));
}

// Checks when a taker is used for a 13th salary export. The outcome is read from FTom13Emp after
// pCarregaTomador, without producing a file.
TEST_F(SefipArquivoTest, TheTakersOfA13thSalaryExportFollowTheCompanysDecemberCostSharing) {
    struct Caso {
        const char *rateio;     // BDRATEIO13SAL of the company's GPS row of 2019
        const char *rateio2026; // of a row from January 2026 (not in force for the 13th of 2025)
        bool decimo;
        int tomador;
        bool esperado;
    };
    // Cost sharing 0 or 1 turns the taker on, while 2 or null leaves it off, and outside a 13th
    // salary export it is off whatever the setting. In the case with a 2026 row, that row's 1 must
    // not override the 2 in force in December 2025.
    const Caso casos[] = {
        {"0", nullptr, true, 41, true},     {"1", nullptr, true, 41, true},   {"2", nullptr, true, 41, false},
        {"null", nullptr, true, 41, false}, {"1", nullptr, false, 41, false}, {"2", "1", true, 41, false},
        {"1", nullptr, true, 99, false}, // a taker without registration gets only its name
    };
    for (const Caso &c : casos) {
        // The value is pasted into the SQL unquoted, so the text "null" stores a real null.
        Exec(std::string("update QRHF_BASE_TEMPGPS set BDRATEIO13SAL = ") + c.rateio + " where BDCODEMP = 1");
        // The cases share one database, so a row inserted for 2026 by an earlier case has to go
        // before the next one runs.
        Exec("delete from QRHF_BASE_TEMPGPS where BDCODEMP = 1 and BDREFEMP = 202601");
        if (c.rateio2026)
            Exec(std::string("insert into QRHF_BASE_TEMPGPS (BDCODEMP, BDREFEMP, BDRATEIO13SAL) values (1, 202601, ") +
                 c.rateio2026 + ")");
        // A new manager per case keeps the taker loaded by one case from being seen by the next.
        std::unique_ptr<TExportacaoSefipDBMGR> m(TExportacaoSefipDBMGR::CreateMgr(nullptr));
        TComponent dono;
        auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
        referencia->SetDate(TDateTime::EncodeDate(2025, 6, 1)); // the 13th reads the GPS data of December
        auto *decimo = new TCheckBox_Padrao_JOV(&dono);
        decimo->Checked = c.decimo;
        m->SetReferencia(referencia);
        m->Set13Sal(decimo);
        m->pCarregaTomador(1, 1, c.tomador);
        EXPECT_EQ(m->FDadosTomador.FTom13Emp, c.esperado) << c.rateio << " " << c.decimo << " " << c.tomador;
    }
}

// --- the address (14), company complement (12) and taker (20, 21) records; the reports and the guide ---

//! The lines of a type of a file.
std::vector<std::string> DoTipo(const TArquivoSefipExportado &a, const std::string &tipo) {
    // Copies the lines whose first two characters are the record type, in file order, so the tests
    // can also check the order within a type.
    std::vector<std::string> r;
    for (const std::string &l : a.linhas)
        if (l.compare(0, 2, tipo) == 0)
            r.push_back(l);
    return r;
}

//! An address for an employee of company 1 (street type, street, number, complement, district, postcode, city).
void Endereco(int col, const std::string &cep) {
    // The street has an accent on purpose, to show that the address record carries it without one.
    // The city code is the one the database resolves to Campinas, SP.
    Exec("update QRH_EMP_TCOLCON set BDLOGRCOL = 'Rua', BDENDCOL = 'José Paulino', BDNUMCOL = '45', BDCOMPLCOL = "
         "'Apto 12', BDBAICOL = 'Centro', BDCEPCOL = '" +
         cep + "', BDCODCID = 3509502 where BDCODEMP = 1 and BDCODCOL = " + std::to_string(col));
}

//! The address the export of 11/2025 declared for the employee.
void EnderecoDeNovembro(int col, const std::string &cep) {
    // Writes the same address fields as Endereco, so the postcode is the one part that can differ
    // between the two months. Changing one of these helpers without the other would make every
    // employee look as if they had moved.
    Exec("insert into QRHF_BASE_TCOLCON_EXPSEFIP (BDCODEMP, BDCODCOL, BDCOMPECOL, BDORDEMECOL, BDLOGRCOL, BDENDCOL, "
         "BDNUMCOL, BDCOMPLCOL, BDBAICOL, BDCEPCOL, BDCODCID) values (1, " +
         std::to_string(col) + ", 202511, 1, 'Rua', 'José Paulino', '45', 'Apto 12', 'Centro', '" + cep +
         "', 3509502)");
}

// Covers the four situations that decide whether a worker gets an address record (type 14): two
// that must produce one and two that must not.
TEST_F(SefipArquivoTest, AnAddressRecordGoesForAnAdmissionOrAnAddressChangedSinceTheMonthBefore) {
    // 1 admitted in the month (same address as November's export); 2 moved only by postcode; 3 unchanged;
    // 4 not in November's export and not admitted in the month.
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2025-12-01' where BDCODEMP = 1 and BDCODCOL = 1");
    // The demo payslips of these employees for the month are removed so that the ones stored by
    // Folha are the only ones exported.
    Exec("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202512 and BDCODCOL in (1, 2, 3, 4)");
    for (int col : {1, 2, 3, 4}) {
        // Employee 2 gets a postcode different from November's and is otherwise unchanged, the
        // smallest difference that must count as a move.
        Endereco(col, col == 2 ? "13015-100" : "13015-002");
        Folha(col, 3000.00);
    }
    EnderecoDeNovembro(1, "13015-002");
    EnderecoDeNovembro(2, "13015-002");
    // Employee 4 gets no November row. Without a previous address to compare and without an
    // admission in the month, no record is due.
    EnderecoDeNovembro(3, "13015-002");
    const auto r = ExportaSefip(Pedido({1, 2, 3, 4}));
    ASSERT_EQ(r.arquivos.size(), 1u);
    const auto enderecos = DoTipo(r.arquivos[0], "14");
    std::vector<std::string> pis;
    for (const std::string &l : enderecos)
        pis.push_back(Campo(l, 54, 11));
    EXPECT_EQ(pis, (std::vector<std::string>{Pis(1), Pis(2)}));
    ASSERT_EQ(enderecos.size(), 2u);
    const std::string &ana = enderecos[0];
    EXPECT_EQ(ana.size(), 360u);
    // The start of an address record repeats the company record, so the company line with its type
    // swapped for 14 is the expected text.
    EXPECT_EQ(Campo(ana, 1, 18), Campo(r.arquivos[0].linhas[1], 1, 18).replace(0, 2, "14"));
    EXPECT_EQ(Campo(ana, 18, 36), std::string(36, '0'));
    // The admission date, 2025-12-01, written as day, month and year.
    EXPECT_EQ(Campo(ana, 65, 8), "01122025");
    EXPECT_EQ(Campo(ana, 73, 2), "01");
    EXPECT_EQ(Campo(ana, 157, 50), Campo60("Rua Jose Paulino 45 Apto 12", 50));
    EXPECT_EQ(Campo(ana, 207, 20), Campo60("Centro", 20));
    EXPECT_EQ(Campo(ana, 227, 8), "13015002");
    EXPECT_EQ(Campo(ana, 235, 20), Campo60("Campinas", 20));
    EXPECT_EQ(Campo(ana, 255, 2), "SP");
    EXPECT_EQ(Campo(enderecos[1], 227, 8), "13015100");
    // After the company and its complement, before the workers.
    const auto &linhas = r.arquivos[0].linhas;
    const auto primeiro30 =
        std::find_if(linhas.begin(), linhas.end(), [](const std::string &l) { return l.compare(0, 2, "30") == 0; });
    // The address line is found again by its full text, and its position must come before the
    // first worker record.
    EXPECT_LT(std::find(linhas.begin(), linhas.end(), ana), primeiro30);
    // The export leaves December's addresses for January's comparison.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCEPCOL from QRHF_BASE_TCOLCON_EXPSEFIP where BDCOMPECOL = 202512 and "
                       "BDORDEMECOL = " +
                       std::to_string(r.exportacao) + " and BDCODCOL in (2, 4) order by BDCODCOL"),
              (std::vector<std::string>{"2|13015-100", "4|13015-002"}));
}

TEST_F(SefipArquivoTest, ADigitalWorkCardTakesTheCpfAndMissingAddressFieldsAreListed) {
    // Removing the work card number and series makes the exporter fall back on the CPF. The
    // admission date within the month is what causes an address record to be written at all.
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2025-12-01', BDCTPSCOL = null, BDSERIECTPSCOL = null, BDCPFCOL = "
         "'123.456.789-01' where BDCODEMP = 1 and BDCODCOL = 1");
    Folha(1, 3000.00);
    const auto r = ExportaSefip(Pedido({1}));
    ASSERT_EQ(r.arquivos.size(), 1u);
    const auto enderecos = DoTipo(r.arquivos[0], "14");
    ASSERT_EQ(enderecos.size(), 1u);
    // CPF 123.456.789-01: work card 1234567, series 8901 (digits 8 to 11) zero-filled to 5.
    EXPECT_EQ(Campo(enderecos[0], 145, 7), "1234567");
    // The series has four digits in the CPF and five places in the record, so the file shows
    // 08901, whereas the report table below keeps 8901.
    EXPECT_EQ(Campo(enderecos[0], 152, 5), "08901");
    // The report's employee row carries the same work card and series.
    EXPECT_EQ(LinhasDe("select BDCTPS, BDSERIECT from QRHF_EXP_SEFIP_COL where BDORDEMEXPORTACAO = " +
                       std::to_string(r.exportacao) + " and BDCODCOL = 1"),
              std::vector<std::string>{"1234567|8901"});
    // The demo's employees have no address: each missing field is an error entry, and the line still goes.
    for (const char *campo : {"Endereço", "Bairro", "CEP", "Cidade", "UF"}) {
        // The message continues with the company name, so the comparison uses just the fixed
        // beginning, up to the company code.
        const std::string texto = std::string("[Campo obrigatório] ") + campo + ". Empresa: 1 - ";
        EXPECT_TRUE(std::any_of(r.inconsistencias.begin(), r.inconsistencias.end(), [&](const auto &i) {
            return i.first == "erro" && i.second.find(texto) == 0;
        })) << texto;
    }
}

// The company complement (type 12) depends on there being something to declare, so the same
// payroll is exported before and after a compensation entry is added.
TEST_F(SefipArquivoTest, ACompensationEntryOfTheMonthWritesTheCompanyComplementWithItsPeriod) {
    Folha(1, 3850.00);
    {
        const auto r = ExportaSefip(Pedido({1}));
        ASSERT_EQ(r.arquivos.size(), 1u);
        EXPECT_TRUE(DoTipo(r.arquivos[0], "12").empty()); // nothing to declare: no record 12
    }
    // The entry belongs to the GPS of 12/2025 and compensates October and November. The month of
    // the GPS selects the entry, and the other two months are what the record declares.
    Exec("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODCENTRO, BDCODTPCC, BDREFCGPS, BDREFINICGPS, "
         "BDREFFIMCGPS, BDVALDESCCGPS) values (1, 1, 0, 0, 202512, 202510, 202511, 150.00)");
    // An entry of another month is not this GPS's.
    Exec("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODCENTRO, BDCODTPCC, BDREFCGPS, BDREFINICGPS, "
         "BDREFFIMCGPS, BDVALDESCCGPS) values (1, 2, 0, 0, 202601, 202512, 202512, 999.00)");
    const auto r = ExportaSefip(Pedido({1}));
    ASSERT_EQ(r.arquivos.size(), 1u);
    const auto complemento = DoTipo(r.arquivos[0], "12");
    ASSERT_EQ(complemento.size(), 1u);
    const std::string &l = complemento[0];
    EXPECT_EQ(l.size(), 360u);
    // Index 2 comes right after the header and the company record.
    EXPECT_EQ(r.arquivos[0].linhas[2], l); // right after the company record
    // 150.00 = 15000 cents, compensating 10/2025 to 11/2025.
    EXPECT_EQ(Campo(l, 147, 15), "000000000015000");
    EXPECT_EQ(Campo(l, 162, 6), "202510");
    EXPECT_EQ(Campo(l, 168, 6), "202511");
    // With code 115 the process fields are blank. With code 650 the process number is zero-filled
    // when missing, as the test for that code shows.
    EXPECT_EQ(Campo(l, 115, 32), std::string(32, ' ')); // no judicial process for code 115
    EXPECT_EQ(Campo(l, 174, 15), std::string(15, '0'));
    EXPECT_EQ(Campo(l, 294, 15), std::string(15, '0'));
    EXPECT_EQ(Campo(l, 354, 6), std::string(6, ' '));
}

// Follows one export into the guide table, its list of workers and the report tables, and then
// checks what a paid guide does to the next export.
TEST_F(SefipArquivoTest, TheExportRegistersTheFgtsGuideOfTheBlankModalityAndFillsTheReportTables) {
    Folha(1, 3850.00);
    Folha(2, 4620.00, 385.00);
    // The zero base puts employee 3 in a second file, which is why two files are expected but one
    // guide, and why the guide counts two workers.
    Folha(3, 0.00); // no FGTS base: a file of modality 1, which registers no guide
    const auto r = ExportaSefip(Pedido({1, 2, 3}));
    ASSERT_EQ(r.arquivos.size(), 2u);
    // The guide: bases 3,850.00 + 4,620.00 + 385.00 = 8,855.00; FGTS 8 % of each, 308.00 + 369.60 + 30.80 =
    // 708.40; two workers.
    const auto guias = LinhasDe("select BDCHAVEDARF, BDCODIMP, BDREFERENCIA, BDBASE, BDVALOR, BDTRABALHADORES from "
                                "QRH_EXPORTACAO_IMPOSTOS where BDORDEMEXPORTACAO = " +
                                std::to_string(r.exportacao));
    ASSERT_EQ(guias.size(), 1u);
    // The guide's key is generated by the export, so it is taken from the first column and used to
    // build the expected rows and the later queries.
    const std::string chave = guias[0].substr(0, guias[0].find('|'));
    EXPECT_EQ(guias[0], chave + "|115|202512|8855|708.4|2");
    EXPECT_EQ(LinhasDe("select BDCODCOL from QRH_EXPORTACAO_IMPOSTOS_COL where BDCHAVEDARF = " + chave +
                       " order by BDCODCOL"),
              (std::vector<std::string>{"1", "2"}));
    // The company row carries the guide's key and the same totals.
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDCODREC, BDCHAVEDARF, BDINSCRICAO, BDBASE8, BDVALORFGTS from QRHF_EXP_SEFIP "
                       "where BDORDEMEXPORTACAO = " +
                       std::to_string(r.exportacao) + " order by BDSEQ")
                  .at(0),
              "1|115|" + chave + "||8855|708.4");
    // The report lists the employee without an FGTS base too: three rows here against two in the
    // guide.
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EXP_SEFIP_COL where BDORDEMEXPORTACAO = " +
                       std::to_string(r.exportacao) + " and BDCODCOL in (1, 2, 3)"),
              std::vector<std::string>{"3"});
    // Once the guide's payment is written off, a new export of the month leaves the company out.
    Exec("update QRH_EXPORTACAO_IMPOSTOS set BDDATABAIXA = '2026-01-07' where BDCHAVEDARF = " + chave);
    const auto depois = ExportaSefip(Pedido({1, 2, 3}));
    // Not even the file without a guide is produced: the company is left out as a whole, and the
    // reason is given in the message checked next.
    EXPECT_TRUE(depois.arquivos.empty());
    EXPECT_TRUE(std::any_of(depois.inconsistencias.begin(), depois.inconsistencias.end(), [](const auto &i) {
        return i.second == "Este imposto já possui data de baixa de pagamento informada!";
    }));
}

// Drives pRegistro12 directly with datasets filled by hand, to compare code 650, which always
// needs the record, with code 115, which needs it only when there is something to declare.
TEST_F(SefipArquivoTest, ACode650FileAlwaysHasTheCompanyComplementWithTheProcessChecks) {
    std::unique_ptr<TExportacaoSefipDBMGR> m(TExportacaoSefipDBMGR::CreateMgr(nullptr));
    TComponent dono;
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    referencia->SetDate(TDateTime::EncodeDate(2025, 12, 1));
    m->SetReferencia(referencia);
    TInconsistencias_JOV lista;
    // The manager reports into a list owned by the test, so the errors can be counted after the
    // call.
    m->FInconsistencias_JOV = &lista;
    // Builds an empty dataset in memory from names and types. Text fields are 400 wide so that a
    // whole 360-character line fits in one.
    const auto conjunto = [](std::initializer_list<std::pair<const char *, VarType>> campos) {
        TSQLMGR *d = TSQLMGR::CreateMgr(nullptr);
        for (const auto &[nome, tipo] : campos)
            d->AddFieldDef(nome, tipo, tipo == VarType::Text ? 400 : 0);
        return d;
    };
    m->FClientSefip = conjunto({{"BDCODEMP", VarType::Integer}});
    // The row just posted stays current, and pRegistro12 takes the company to be written from it.
    m->FClientSefip->Append();
    m->FClientSefip->FN("BDCODEMP") = Variant(1);
    m->FClientSefip->Post();
    m->FClientEmpresas = conjunto({{"BDCODEMP", VarType::Integer},
                                   {"bdcnpjemp", VarType::Text},
                                   {"bdcodimp", VarType::Integer},
                                   {"BDCODENQFED", VarType::Integer}});
    m->FClientEmpresas->Append();
    m->FClientEmpresas->FN("BDCODEMP") = Variant(1);
    m->FClientEmpresas->FN("bdcnpjemp") = Variant(std::string("12.345.678/0001-95"));
    m->FClientEmpresas->Post();
    // No row is added here: the company has no family allowance or maternity amounts, so nothing
    // but the collection code can call for a record.
    m->FClientValEmpresas = conjunto({{"BDCODEMP", VarType::Integer},
                                      {"salfam", VarType::Money},
                                      {"maternidade", VarType::Money},
                                      {"mat13", VarType::Money},
                                      {"matc13", VarType::Money},
                                      {"MATEMP132", VarType::Money}});
    struct Caso {
        int codigo;
        size_t linhas, erros;
    };
    // Code 650 without process data: the record and the three process errors; 115 with nothing: no record.
    for (const Caso c : {Caso{650, 1, 3}, Caso{115, 0, 0}}) {
        // Every case starts with an empty output dataset. The pointer is a raw one about to be
        // overwritten, so the previous dataset is deleted first.
        delete m->FClientExportacao;
        m->FClientExportacao = conjunto({{"bdarq", VarType::Integer},
                                         {"bdordem", VarType::Text},
                                         {"bdreg", VarType::Text},
                                         {"bdinc", VarType::Text},
                                         {"bdcontador", VarType::Integer},
                                         {"bdcodrec", VarType::Integer},
                                         {"bdmodalidade", VarType::Text},
                                         {"bdCodEmp", VarType::Integer}});
        // The messages of the previous case must not be counted in this one.
        lista.Clear();
        m->FCodRec = c.codigo;
        m->pRegistro12();
        EXPECT_EQ(size_t(m->FClientExportacao->RecordCount()), c.linhas) << c.codigo;
        EXPECT_EQ(lista.Count(), int(c.erros)) << c.codigo;
        if (c.linhas) {
            m->FClientExportacao->First();
            const std::string l = m->FClientExportacao->FN("bdreg").AsString();
            EXPECT_EQ(l.size(), 360u);
            // A missing process number is written as 11 zeros, and the line is still produced next
            // to the error that asks for the number.
            EXPECT_EQ(Campo(l, 115, 11), "00000000000");
            EXPECT_EQ(lista.Itens().at(0).Texto, "Para código de recolhimento 650 o NÚMERO do processo é obrigatório");
        }
    }
}

// Runs pRegistro20 for three takers of one company and checks the taker records (type 20), the
// single complement (type 21), and the messages about bad inscriptions.
TEST_F(SefipArquivoTest, TakerRecordsCarryTheTakerAndACode150CompensationIsDeclaredOnce) {
    Exec("update QRH_BASE_TCUSTOM set BDCNPJTOM = '11.222.333/0001-81', BDLOGRTOM = 'Rua', BDENDTOM = 'das Obras', "
         "BDNUMCTOM = '10', BDBAITOM = 'Jardim', BDCEPTOM = '13015-300', BDCODCID = 3509502 where BDCODCENTRO = 1 and "
         "BDCODTPCC = 41");
    // The check digits 00 do not match this number, whose valid ending is the 81 used for taker
    // 41.
    Exec("update QRH_BASE_TCUSTOM set BDCNPJTOM = '11.222.333/0001-00' where BDCODCENTRO = 1 and BDCODTPCC = 42");
    // The compensation is entered for the company itself, with cost centre 0, and not for a taker.
    // That is why it has to be attached to one taker and must not be repeated with the others.
    Exec("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODCENTRO, BDCODTPCC, BDREFCGPS, BDREFINICGPS, "
         "BDREFFIMCGPS, BDVALDESCCGPS) values (1, 1, 0, 0, 202512, 202509, 202511, 200.00)");
    Exec(
        "insert into QRHF_EMP_TNOTASFISCAIS (BDCHAVE, BDCODEMP, BDREFNF, BDCODCENTRO, BDCODTPCC, BDVALNF, BDVALDESCNF) "
        "values (1, 1, 202512, 1, 41, 10000.00, 1100.00)");
    std::unique_ptr<TExportacaoSefipDBMGR> m(TExportacaoSefipDBMGR::CreateMgr(nullptr));
    TComponent dono;
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    referencia->SetDate(TDateTime::EncodeDate(2025, 12, 1));
    m->SetReferencia(referencia);
    TInconsistencias_JOV lista;
    m->FInconsistencias_JOV = &lista;
    const auto conjunto = [](std::initializer_list<std::pair<const char *, VarType>> campos) {
        TSQLMGR *d = TSQLMGR::CreateMgr(nullptr);
        for (const auto &[nome, tipo] : campos)
            d->AddFieldDef(nome, tipo, tipo == VarType::Text ? 400 : 0);
        return d;
    };
    m->FClientSefip = conjunto({{"BDCODEMP", VarType::Integer},
                                {"BDCNPJCEI", VarType::Text},
                                {"BDCODCENTRO", VarType::Integer},
                                {"BDCODTPCC", VarType::Integer}});
    m->FClientEmpresas = conjunto({{"BDCODEMP", VarType::Integer}, {"bdcnpjemp", VarType::Text}});
    m->FClientEmpresas->Append();
    m->FClientEmpresas->FN("BDCODEMP") = Variant(1);
    m->FClientEmpresas->FN("bdcnpjemp") = Variant(std::string("12.345.678/0001-95"));
    m->FClientEmpresas->Post();
    // Amounts per taker, matched by company and inscription. Only taker 41 has a row, so its
    // record is the one expected to carry the 65.00.
    m->FClientTomador =
        conjunto({{"BDCODEMP", VarType::Integer}, {"BDCEICNPJ", VarType::Text}, {"BDSALFAM", VarType::Money}});
    m->FClientTomador->Append();
    m->FClientTomador->FN("BDCODEMP") = Variant(1);
    m->FClientTomador->FN("BDCEICNPJ") = Variant(std::string("11.222.333/0001-81"));
    m->FClientTomador->FN("BDSALFAM") = Variant(Rs(65.00));
    m->FClientTomador->Post();
    m->FClientExportacao = conjunto({{"bdarq", VarType::Integer},
                                     {"bdordem", VarType::Text},
                                     {"bdreg", VarType::Text},
                                     {"bdinc", VarType::Text},
                                     {"bdcontador", VarType::Integer},
                                     {"bdcodrec", VarType::Integer},
                                     {"bdmodalidade", VarType::Text},
                                     {"bdCodEmp", VarType::Integer}});
    m->FCodRec = 150;
    // One taker with a valid CNPJ, one with an invalid CNPJ and one without any. Each posted row
    // becomes the current one, and pRegistro20 writes the record for it before the next is
    // appended.
    for (int tomador : {41, 42, 99}) {
        m->FClientSefip->Append();
        m->FClientSefip->FN("BDCODEMP") = Variant(1);
        m->FClientSefip->FN("BDCNPJCEI") = Variant(std::string(tomador == 41   ? "11.222.333/0001-81"
                                                               : tomador == 42 ? "11.222.333/0001-00"
                                                                               : ""));
        m->FClientSefip->FN("BDCODCENTRO") = Variant(1);
        m->FClientSefip->FN("BDCODTPCC") = Variant(tomador);
        m->FClientSefip->Post();
        m->pRegistro20();
    }
    std::vector<std::string> linhas;
    for (m->FClientExportacao->First(); !m->FClientExportacao->Eof(); m->FClientExportacao->Next())
        linhas.push_back(m->FClientExportacao->FN("bdreg").AsString());
    // Three taker records and one complement: the company's compensation goes with its first code-150 taker.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(Campo(linhas[0], 1, 2), "20");
    // The complement comes straight after the record of the first taker, and the two later takers
    // have none.
    EXPECT_EQ(Campo(linhas[1], 1, 2), "21");
    EXPECT_EQ(Campo(linhas[2], 1, 2), "20");
    EXPECT_EQ(Campo(linhas[3], 1, 2), "20");
    for (const std::string &l : linhas)
        EXPECT_EQ(l.size(), 360u) << l;
    const std::string &t = linhas[0];
    // The inscription type and the 14 digits are read together: 1 for a CNPJ, then the number
    // without punctuation.
    EXPECT_EQ(Campo(t, 3, 15), "112345678000195");
    EXPECT_EQ(Campo(t, 18, 15), "111222333000181");
    EXPECT_EQ(Campo(t, 94, 50), Campo60("Rua das Obras 10", 50));
    EXPECT_EQ(Campo(t, 164, 8), "13015300");
    EXPECT_EQ(Campo(t, 198, 15), "000000000006500"); // family allowance 65.00
    EXPECT_EQ(Campo(t, 243, 15), "000000000110000"); // 11 % retained on the invoice of 10,000.00
    const std::string &c = linhas[1];
    // The complement repeats the company and taker inscriptions of the record before it, 15
    // positions each, which ties the two lines together.
    EXPECT_EQ(Campo(c, 3, 30), Campo(t, 3, 30));
    EXPECT_EQ(Campo(c, 54, 15), "000000000020000"); // 200.00
    // The start and end months of the compensation stand side by side, 202509 and 202511.
    EXPECT_EQ(Campo(c, 69, 12), "202509202511");
    // The invalid CNPJ and the taker without inscription are told apart.
    const auto conta = [&](const std::string &cauda) {
        // Counts the messages that end with the given text, since the beginning names the taker.
        // The size is tested first because the unsigned subtraction would wrap for a shorter
        // message.
        return std::count_if(lista.Itens().begin(), lista.Itens().end(), [&](const TInconsistencia &i) {
            return i.Texto.size() >= cauda.size() &&
                   i.Texto.compare(i.Texto.size() - cauda.size(), cauda.size(), cauda) == 0;
        });
    };
    EXPECT_EQ(conta(" CNPJ inválido."), 1);
    EXPECT_EQ(conta(" não possui CNPJ/CEI cadastrado."), 1);
    EXPECT_TRUE(std::any_of(lista.Itens().begin(), lista.Itens().end(), [](const TInconsistencia &i) {
        return i.Texto == "[Campo obrigatório] Tomador: 42-Construtora Horizonte S.A. - Obra Galpão Norte do plano 1 "
                          "CNPJ inválido.";
    }));
}

// The same rules as in the test above, this time through a complete export, to check where the
// taker block stands in the file.
TEST_F(SefipArquivoTest, ACode150ExportWritesTheTakerBlockWithItsCompensationUnderTheCompany) {
    // The company collects under code 150 too; its workers without a taker go under its own inscription.
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDCODREC, BDCODRECOF) values (150, 'FGTS - "
         "SEFIP cessão de mão de obra', 0, 150, 150)");
    // The company must be linked to the tax of code 150 for the month. The link starts in 201901,
    // so it is already in force in December 2025.
    Exec("insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP) values (1, 150, 201901)");
    Exec("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODCENTRO, BDCODTPCC, BDREFCGPS, BDREFINICGPS, "
         "BDREFFIMCGPS, BDVALDESCCGPS) values (1, 1, 0, 0, 202512, 202511, 202511, 75.50)");
    Folha(1, 3850.00);
    Folha(2, 4620.00);
    TPedidoConferenciaSefip p = Pedido({1, 2});
    // Asks for collection code 150. The other tests leave this field alone, and their files come
    // out with code 115.
    p.recolhimento = 150;
    const auto r = ExportaSefip(p);
    ASSERT_EQ(r.arquivos.size(), 1u);
    const auto &linhas = r.arquivos[0].linhas;
    std::vector<std::string> tipos;
    for (const std::string &l : linhas)
        tipos.push_back(l.substr(0, 2));
    // A taker code writes no company complement (its compensation goes with the taker); one taker block.
    EXPECT_EQ(tipos, (std::vector<std::string>{"00", "10", "20", "21", "30", "30", "90"}));
    const std::string &t = linhas[2], &c = linhas[3];
    // The inscription starts at position 18 in a taker record and at position 3 in the company
    // record. They are equal because the workers have no taker of their own.
    EXPECT_EQ(Campo(t, 18, 15), Campo(linhas[1], 3, 15)); // the company as its own taker
    EXPECT_EQ(Campo(c, 54, 15), "000000000007550");       // 75.50
    EXPECT_EQ(Campo(c, 69, 12), "202511202511");
}

} // namespace
} // namespace folha::test
