// The import interpreter's option texts and fixed descriptions, the acquisition period a vacation of
// the web HR is taken from, and the values stored beside the registers (FGTS balance before a
// termination, the order of a cost-centre allocation, a downloaded photograph), on a real database and
// through a real import run of the registration table.
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "import/webhr/uParserZubra.h"
#include "import/webhr/uTipoFormulaZubra.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace folha {
namespace opcoes_zubra_teste {

using test::Exec;

Variant Valor(TParserZUBRA &p, const std::string &formula) {
    return p.Execute(formula, 1, std::to_string(p.RefEmUso()), "", "", 0, "", nullptr);
}

std::string Avalia(TParserZUBRA &p, const std::string &formula) {
    const Variant v = Valor(p, formula);
    return v.Type() == VarType::Date ? FormatDateTime("dd/mm/yyyy", v.AsDateTime()) : v.AsString();
}

Currency Dinheiro(const char *texto) { return *Currency::Parse(texto); }

TEST(ParserZubraOpcoes, OptionNumbersBecomeTheirTextsOrTheAbsentValueOfEachList) {
    TParserZUBRA p(nullptr);
    struct Caso {
        const char *formula, *esperado;
    } casos[] = {
        // the combo lists of the web HR, position by position
        {"ConverteCamposComboBox(1, '0')", "1"},  // blood type
        {"ConverteCamposComboBox(5, '4')", "0"},  // eyes
        {"ConverteCamposComboBox(8, '4')", "6"},  // marital status
        {"ConverteCamposComboBox(9, '1')", "3"},  // contributor class
        {"ConverteCamposComboBox(4, '12')", "1"}, // a longer value: the character where it begins
        {"ConverteCamposComboBox(12, '0')", "0"}, // list 12 begins with a blank
        {"ConverteCamposComboBox(12, '1')", "1"},
        {"ConverteCamposComboBox(3, '9')", "0"}, // absent from the list
        {"ConverteCamposJSONTolvo('null')", "0"},
        {"ConverteCamposJSONTolvo('NULL')", "NULL"},
        {"ConverteCamposJSONTolvo('   ')", "0"},
        // the leave motives of the web HR as this system's situations
        {"ConverteMotivoSituacao('4')", "21"},
        {"ConverteMotivoSituacao('19')", "21"},
        {"ConverteMotivoSituacao('21')", "0"},
        {"ConverteMotivoSituacao('25')", "0"},
        {"ConverteMotivoSituacao('')", "0"},
        // fixed lists: the first digit of a number chooses
        {"GetDescEstadoCivil('35')", "Viúvo"},
        {"GetDescEstadoCivil('5')", "União estável"},
        {"GetDescEstadoCivil('')", "Não informado"},
        {"GetDescEstadoCivil('x')", "Não informado"},
        {"GetDescFormaPagtoCol('2')", "Diário"},
        {"GetDescFormaPagtoCol('')", ""},
        // option lists of the registers: their absent text when the value is no number
        {"GetDescCorCol('')", "Não informado"},
        {"GetDescCabelosCol('x')", "Não informado"},
        {"GetDescOlhosCol('')", "Não informado"},
        {"GetDescTipoSanguineo('')", "Não informado"},
        {"GetDescDeficienciaCol('')", "Nenhuma"},
        {"GetIncidenciaBase('')", "Nenhuma"},
        {"GetDescNatEstagio('')", "Não informado"},
        {"GetDescOrgaoClasse('x')", "Não informado"},
        {"GetTipoColaborador('')", "0"},
        {"GetDescNaturezaOcupacao('')", "0"},
        {"GetDescTipoEmitente('')", ""},
        {"GetDescTipoAdmCol('x')", ""},
        // lists with texts of this system's own enumerations or eSocial's tables
        {"GetIncidenciaBase('1')", "Salário base"},
        {"GetIncidenciaBase('4')", "Base sindical"},
        {"GetTipoColaborador('2')", "Horista"},
        {"GetTipoColaborador('4')", "Horista especial"},
        {"GetDescTipoAdmCol('0')", "Admissão"},
        {"GetDescTipoAdmCol('5')", "Mudança de CPF"},
        {"GetDescLocalAcid('4')", "Via pública"},
        {"GetDescLocalAcid('9')", "Outros"},
        {"GetDescTipoAcidente('3')", "Trajeto"},
        {"GetDescTipoAcidente('x')", "Típico"},
        {"GetDescGrauInstrucao('12')", "Doutorado completo"},
        // lists without texts of their own: the option's number
        {"GetDescCabelosCol('3')", "3"},
        {"GetDescOrgaoClasse('1')", "2"}, // the web HR's 1 is this system's 2
        {"GetDescTipoEmitente('3')", "2"},
        {"GetDescEmitente('3')", "3"},
        {"GetDescTipoArea('x')", "0"},
        // the night indicator of the web HR
        {"GetIndicativoNoturno('2')", "0"},
        {"GetIndicativoNoturno('1')", "1"},
        {"GetIndicativoNoturno('')", "2"},
        {"GetIndicativoNoturno_JSONColab('5')", "5"},
        {"GetIndicativoNoturno_JSONColab('x')", "0"},
        // capitals of accented letters too
        {"GetTipoExameCaged('demissão')", "1"},
        {"GetTipoExameCaged('Periódico')", "4"},
        {"GetTipoExameCaged('admissional')", "0"},
        {"GetDescTipoExameCaged('periódico')", "Periódico"},
        {"GetStatusQC('nao_qualificado')", "2"},
        {"GetTipoHistAlocacao('percentual')", "2"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Avalia(p, c.formula), c.esperado) << c.formula;
    EXPECT_THROW(Valor(p, "ConverteMotivoSituacao('x')"), std::exception); // a leave motive is read strictly
}

TEST(ParserZubraOpcoes, TheIntermittentWorkplaceIsKeptUnderItsFourArguments) {
    TParserZUBRA p(nullptr);
    p.SetReferencia(202403);
    EXPECT_EQ(Avalia(p, "GetDescLocalTrabIntermitente('2', 'a', 'b', 'c')"), "2");
    int indice = 0;
    EXPECT_TRUE(p.FListaForm.FormulaCalculada(202403, "GetDescLocalTrabIntermitente(2,a,b,c)", indice));
}

class ParserZubraRegistros : public test::DatabaseTest {
protected:
    ParserZubraRegistros() {
        Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCOEFJAMEMP) VALUES (1, 'Empresa', 0.0025)");
        // Rita: web-HR key 9007; Caio has no web-HR key
        Exec("INSERT INTO QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDCONTRCOL, BDIDZUBRA) "
             "VALUES (1, 7, 'Rita', '2023-02-01', 1, 9007)");
        Exec("INSERT INTO QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDCONTRCOL) "
             "VALUES (1, 8, 'Caio', '2023-06-01', 1)");
    }
    //! One month's FGTS deposit of a kind of payroll on Rita's record card.
    static void Deposito(int ref, int tipo, const char *base, const char *fgts) {
        Exec("INSERT INTO QRHF_EMP_TFICHAFGTS (BDCODEMP, BDCODCOL, BDREF_FFGTS, BDTIPO_FFGTS, BDBFGTS_FFGTS, "
             "BDFGTS_FFGTS) VALUES (1, 7, " +
             std::to_string(ref) + ", " + std::to_string(tipo) + ", " + base + ", " + fgts + ")");
    }
};

TEST_F(ParserZubraRegistros, TheFGTSBalanceBeforeATerminationCreditsTheCompanysJAMEachMonth) {
    // 8% of a salary of 2 500.00 is 200.00 a month; the 13th salary of December deposits as much.
    Deposito(202312, 1, "2500", "200.00");
    Deposito(202312, 4, "2500", "200.00");
    Deposito(202401, 1, "2500", "200.00");
    Deposito(202402, 1, "2500", "200.00");
    Deposito(202403, 1, "3125", "250.00"); // the termination month's own deposit is not the balance before it
    // December 400.00; January 400.00 x 1.0025 + 200.00 = 601.00; February 601.00 x 1.0025 + 200.00 =
    // 602.5025 + 200.00 = 802.5025, 802.50 to the cent.
    TParserZUBRA p(nullptr);
    EXPECT_EQ(Valor(p, "GetSaldoFGTS('1', '9007', '15/03/2024')").AsCurrency(), Dinheiro("802.50"));
    EXPECT_EQ(Valor(p, "GetSaldoFGTS('1', '7', '15/03/2024')").AsCurrency(), Dinheiro("802.50")); // a code of ours
    EXPECT_EQ(Valor(p, "GetSaldoFGTS('1', '7', '15/02/2024')").AsCurrency(), Dinheiro("601.00"));
    EXPECT_EQ(Valor(p, "GetSaldoFGTS('1', '7', '1/02/2024')").AsCurrency(), Currency());  // 7 digits: no date
    EXPECT_EQ(Valor(p, "GetSaldoFGTS('1', '8', '15/03/2024')").AsCurrency(), Currency()); // no deposit
    EXPECT_EQ(Valor(p, "GetSaldoFGTS('1', 'x', '15/03/2024')").AsCurrency(), Currency());
    Exec("UPDATE TEMPRESAS SET BDCOEFJAMEMP = -0.01 WHERE BDCODEMP = 1");
    TParserZUBRA outro(nullptr);
    try {
        Valor(outro, "GetSaldoFGTS('1', '7', '20/03/2024')");
        FAIL() << "a negative JAM coefficient gives a balance";
    } catch (const std::exception &e) {
        EXPECT_NE(std::string(e.what()).find("Erro ao calcular o saldo de FGTS. Verifique se o coeficiente JAM está "
                                             "correto, no cadastro de empresas"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(ParserZubraRegistros, AnAllocationTakesTheOrderOfItsCostCentreInTheMonth) {
    for (const char *linha : {"1, 7, 202401, 1, 10", "1, 7, 202401, 2, 20", "1, 8, 202401, 1, 20"})
        Exec(std::string(
                 "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC) VALUES (") +
             linha + ")");
    TParserZUBRA p(nullptr);
    struct Caso {
        const char *formula;
        int ordem;
    } casos[] = {
        {"GetOrdemHistAloc('1', '9007', '7', '01/03/2024', '20')", 2},
        {"GetOrdemHistAloc('1', '9007', '7', '01/03/2024', '10')", 1},
        {"GetOrdemHistAloc('1', '9007', '0', '01/03/2024', '10')", 1}, // by the web-HR key alone
        {"GetOrdemHistAloc('1', '0', '8', '01/03/2024', '20')", 1},
        {"GetOrdemHistAloc('1', '9007', '7', '01/03/2024', '30')", 0}, // a centre he is not in
        {"GetOrdemHistAloc('1', '9007', '7', '01/12/2023', '20')", 0}, // before the lines begin
        {"GetOrdemHistAloc('1', '9007', '7', '', '20')", 0},
        {"GetOrdemHistAloc('1', 'x', '7', '01/03/2024', '20')", 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Valor(p, c.formula).AsInteger(), c.ordem) << c.formula;
}

TEST_F(ParserZubraRegistros, APhotographDownloadedWithTheRecordsComesBackAsItsBytes) {
    const std::string bytes("\xFF\xD8\xFF\x00\x10JFIF", 9);
    ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TFOTOS (BDNOMEIMG, BDIMAGEM) VALUES (?, ?)",
                            {Variant("rita.jpg"), Variant(bytes)});
    TParserZUBRA p(nullptr);
    const Variant foto = Valor(p, "GetFotoColaborador('rita.jpg')");
    EXPECT_EQ(foto.Type(), VarType::Text);
    EXPECT_EQ(foto.AsString(), bytes);
    EXPECT_EQ(Valor(p, "GetFotoColaborador('caio.jpg')").AsInteger(), 0);
    EXPECT_EQ(Valor(p, "GetFotoColaborador('')").AsInteger(), 0);
}

TEST_F(ParserZubraRegistros, AVacationIsTakenFromTheOldestPeriodWithDaysDueOrTheRunningOne) {
    {
        // Rita, admitted 01/02/2023, completed her first period on 31/01/2024: 30 days due.
        TParserZUBRA p(nullptr);
        const char *args = "(1, 7, '01/03/2024', '30/03/2024')";
        EXPECT_EQ(Avalia(p, std::string("GetIniPerAquis") + args), "01/02/2023");
        EXPECT_EQ(Avalia(p, std::string("GetFimPerAquis") + args), "31/01/2024");
        EXPECT_EQ(Valor(p, std::string("GetSaldoPerAquis") + args).AsCurrency(), Currency::FromUnits(30));
        EXPECT_EQ(Valor(p, std::string("GetDiasFeriasGozo") + args).AsCurrency(), Currency());
    }
    {
        // 10 days already enjoyed in that period leave 20 due: 30 - 20 = 10 taken.
        Exec("INSERT INTO QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, "
             "BDQTDGOZOFE) VALUES (1, 7, '2023-02-01', 1, '2024-02-05', 10)");
        TParserZUBRA p(nullptr);
        const char *args = "(1, 7, '2024-03-01', '2024-03-20')";
        EXPECT_EQ(Avalia(p, std::string("GetIniPerAquis") + args), "01/02/2023");
        EXPECT_EQ(Valor(p, std::string("GetSaldoPerAquis") + args).AsCurrency(), Currency::FromUnits(20));
        EXPECT_EQ(Valor(p, std::string("GetDiasFeriasGozo") + args).AsCurrency(), Currency::FromUnits(10));
    }
    {
        // Caio, admitted 01/06/2023, on a collective vacation from 18/12/2023: his running period has six
        // months and 17 days (15 or more count as a month), 7/12 of 30 days = 17.5 days; 30 - 17.5 = 12.5.
        TParserZUBRA p(nullptr);
        const char *args = "(1, 8, '18/12/2023', '27/12/2023')";
        EXPECT_EQ(Avalia(p, std::string("GetIniPerAquis") + args), "01/06/2023");
        EXPECT_EQ(Avalia(p, std::string("GetFimPerAquis") + args), "31/05/2024");
        EXPECT_EQ(Valor(p, std::string("GetSaldoPerAquis") + args).AsCurrency(), Dinheiro("17.5"));
        EXPECT_EQ(Valor(p, std::string("GetDiasFeriasGozo") + args).AsCurrency(), Dinheiro("12.5"));
        // a leave before the admission, or of someone unknown, has no period
        EXPECT_EQ(Avalia(p, "GetIniPerAquis(1, 8, '01/05/2023', '10/05/2023')"), "");
        EXPECT_EQ(Valor(p, "GetSaldoPerAquis(1, 8, '01/05/2023', '10/05/2023')").AsCurrency(), Currency());
        EXPECT_EQ(Avalia(p, "GetFimPerAquis(1, 99, '01/03/2024', '10/03/2024')"), "");
        EXPECT_EQ(Valor(p, "GetDiasFeriasGozo(1, 99, '01/03/2024', '10/03/2024')").AsCurrency(), Currency());
    }
}

// --- a real import run: a termination-and-allocation record whose fields are computed by these formulas

class TClasseSaldos : public TImportacaoZUBRA {
public:
    TClasseSaldos(TComponent *o, TListaClassesZubra &l, TInconsistencias_JOV &i)
        : TImportacaoZUBRA(o, &l, &i, false, false, "TClasse_Imp_Rescisao") {}
    void CarregaLayout() override {
        using T = TTipoCampoZubra;
        using F = TTipoFormulaZubra;
        FContaLayout = 0;
        AddCampo("", T::ttcDefault, 0, 0, true, "");
        AddCampo("BDCODEMP", T::ttcInteger, 0, 0, true, "");
        AddCampo("BDIDCOLZUBRA", T::ttcInteger, 0, 0, true, "");
        AddCampo("BDCODCOL", T::ttcInteger, 0, 0, true, "");
        AddCampo("BDDATARESCISAO", T::ttcString, 10, 0, true, "");
        AddCampo("BDREFERENCIA", T::ttcString, 10, 0, true, "");
        AddCampo("BDCODTPCC", T::ttcInteger, 0, 0, true, "");
        AddCampo("BDINIGOZO", T::ttcString, 10, 0, true, "");
        AddCampo("BDFIMGOZO", T::ttcString, 10, 0, true, "");
        AddCampo("BDNOMEIMG", T::ttcString, 100, 0, true, "");
        AddCampo("BDSALDOFGTS", T::ttcNumeric, 15, 6, false,
                 GetFxCampo(F::tfrSaldoFGTS, "BDCODEMP", "BDIDCOLZUBRA", "BDDATARESCISAO"));
        AddCampo("BDORDEM", T::ttcInteger, 0, 0, false,
                 "GetOrdemHistAloc(QuotedStr(<BDCODEMP>), QuotedStr(<BDIDCOLZUBRA>), QuotedStr(<BDCODCOL>), "
                 "QuotedStr(<BDREFERENCIA>), QuotedStr(<BDCODTPCC>))");
        AddCampo("BDINIPERAQUIS", T::ttcString, 10, 0, false,
                 "GetIniPerAquis(QuotedStr(<BDCODEMP>), QuotedStr(<BDCODCOL>), QuotedStr(<BDINIGOZO>), "
                 "QuotedStr(<BDFIMGOZO>))");
        AddCampo("BDIMAGEM", T::ttcBlobImage, 0, 0, false, GetFxCampo(F::tfrGetFotoColaborador, "BDNOMEIMG"));
    }
    void CriaDao() override { FDaoPrincipal = new TDAOImportacaoZubra(this, "TPrincipal", "QRH_BASE_TMEDICOS"); }
};

TEST_F(ParserZubraRegistros, AnImportRunComputesTheBalancesOrdersPeriodsAndPhotographsOfItsRows) {
    Deposito(202401, 1, "2500", "200.00");
    Deposito(202402, 1, "2500", "200.00");
    Exec("INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC) VALUES (1, 7, 202401, "
         "3, 20)");
    ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TFOTOS (BDNOMEIMG, BDIMAGEM) VALUES ('rita.jpg', ?)",
                            {Variant(std::string("\x89PNG", 4))});
    // The termination record code runs this layout in this program, its own class aside.
    const TFabricaClasseZubra *antes = FabricaClasseZubra(58);
    const TFabricaClasseZubra propria = antes ? *antes : TFabricaClasseZubra();
    RegistraClasseZubra(58,
                        [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool,
                           bool) -> TImportacaoZUBRA * { return TImportacaoZUBRA::Cria<TClasseSaldos>(&m, l, i); });
    ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, "
                            "BDCODTIPO, BDCHAVEARQIND, BDLINHA) VALUES (1, 40, 1, 0, 58, 'R40-1', ?)",
                            {Variant("58;1;9007;7;15/03/2024;01/03/2024;20;01/03/2024;30/03/2024;rita.jpg")});
    // Caio: no web-HR key, no deposit, no allocation line, no photograph, only his running period
    ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, "
                            "BDCODTIPO, BDCHAVEARQIND, BDLINHA) VALUES (1, 40, 2, 0, 58, 'R40-2', ?)",
                            {Variant("58;1;;8;15/03/2024;01/03/2024;20;01/03/2024;30/03/2024;caio.jpg")});
    TRecordingDialogs dialogos;
    DialogsGuard guarda(dialogos);
    TImportacaoZUBRAMgr mgr;
    mgr.FSemBaixar = true;
    mgr.Execute();
    RegistraClasseZubra(58, propria);
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    ASSERT_NE(mgr.FImpRescisao, nullptr);
    TDAOFactory &linha = *mgr.FImpRescisao->DaoPrincipal();
    ASSERT_EQ(linha.RecordCount(), 2);
    linha.First();
    // 200.00 x 1.0025 + 200.00 = 400.50 before March
    EXPECT_DOUBLE_EQ(linha.FN("BDSALDOFGTS").AsFloat(), 400.50);
    EXPECT_EQ(linha.FN("BDORDEM").AsInteger(), 3);
    EXPECT_EQ(linha.FN("BDINIPERAQUIS").AsString(), "01/02/2023");
    EXPECT_EQ(linha.FN("BDIMAGEM").AsString(), std::string("\x89PNG", 4));
    linha.Next();
    EXPECT_DOUBLE_EQ(linha.FN("BDSALDOFGTS").AsFloat(), 0);
    EXPECT_EQ(linha.FN("BDORDEM").AsInteger(), 0);
    EXPECT_EQ(linha.FN("BDINIPERAQUIS").AsString(), "01/06/2023");
    EXPECT_TRUE(linha.FN("BDIMAGEM").IsNull()); // no photograph: no image, not the bytes of a 0
}

} // namespace opcoes_zubra_teste
} // namespace folha
