// The web-HR employee record on a real database: the mapper's field types and formula kinds, the
// employee layout, and a confirmed import read back from the employee tables (new employees with
// consecutive codes, a changed employee keeping its code, the FGTS rate of the category, the JSON
// validation refusing its rows).
#include "import/webhr/uClasse_Imp_Colaborador.h"
#include "import/webhr/uClasse_Imp_Contribuinte.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>

namespace folha {
namespace {

using test::Exec;
using test::LinhasDe;
using F = TTipoFormulaZubra;

TEST(MapeadorZubra, CastTextsOfTheFieldTypesAndTheirRefusals) {
    using T = TTipoCampoZubra;
    struct Caso {
        T tipo;
        int qtd, dec;
        const char *texto;
    } casos[] = {{T::ttcDefault, 0, 0, ""},
                 {T::ttcInteger, 0, 0, "cast(null as integer) "},
                 {T::ttcNumeric, 15, 6, "cast(null as numeric(15,6)) "},
                 {T::ttcNumeric, 0, 2, "cast(null as numeric(0,2)) "}, // one of the two is enough
                 {T::ttcString, 70, 0, "cast(null as varchar(70)) "},
                 {T::ttcDate, 0, 0, "cast(null as date) "},
                 {T::ttcBlobImage, 0, 0, "cast(null as blob sub_type 0 segment size 80) "},
                 {T::ttcHoras_HH_MM, 0, 0, "cast(null as time)"}};
    for (const Caso &c : casos)
        EXPECT_EQ(TImportacaoZUBRA::GetCastCampo(c.tipo, c.qtd, c.dec), c.texto);
    try {
        TImportacaoZUBRA::GetCastCampo(T::ttcNumeric, 0, 0);
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Tipo de campo ttcNumeric sem quantidade de casas e decimais informados");
    }
    try {
        TImportacaoZUBRA::GetCastCampo(T::ttcString, 0, 3);
        ADD_FAILURE();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Tipo de campo ttcString sem o tamanho informado");
    }
}

TEST(MapeadorZubra, FormulaTextsOfTheKinds) {
    TInconsistencias_JOV lista;
    TImportacaoZUBRA linha(nullptr, nullptr, &lista, false, false, "T");
    TImportacaoZUBRA json(nullptr, nullptr, &lista, true, false, "T");
    struct Caso {
        const TImportacaoZUBRA *classe;
        F tipo;
        std::vector<std::string> a;
        bool aspas;
        const char *texto;
    } casos[] = {
        {&linha,
         F::tfrCodFuncao,
         {"BDCODEMP", "BDCODTFUC"},
         true,
         "GetCodFuncao(QuotedStr(<BDCODEMP>), QuotedStr(<BDCODTFUC>)) "},
        {&linha, F::tfrConvCorCol, {"BDCORCOL"}, true, "ConverteCamposComboBox(4, QuotedStr(<BDCORCOL>)) "},
        {&json, F::tfrConvCorCol, {"BDCORCOL"}, true, "ConverteCamposJSONTolvo(QuotedStr(<BDCORCOL>)) "},
        {&linha, F::tfrDescCorCol, {"X"}, false, "GetDescCorCol(ConverteCamposComboBox('4', X)) "},
        {&json, F::tfrDescClasseCol, {"X"}, false, "GetDescClasse_JSONColab(X) "},
        {&linha, F::tfrConvIncidencia, {"BDINCIDNOTURNOCOL"}, true, " "},
        {&linha, F::tfrNomEmp, {"BDCODEMP", "IGNORADO"}, true, "GetNomEmp(QuotedStr(<BDCODEMP>)) "},
        {&linha, F::tfrFimPrazo, {}, true, "GetFimPrazo(QuotedStr(<>), QuotedStr(<>), QuotedStr(<>)) "},
        {&linha,
         F::tfrSiglaUF,
         {"GetCodUFPelaSigla(QuotedStr(<BDCODUF>))"},
         false,
         "GetSiglaUF(GetCodUFPelaSigla(QuotedStr(<BDCODUF>))) "},
        {&linha, F::tfrPercFGTS, {"A", "B"}, false, "GetPercFGTS(A,B) "},
        {&linha, F::tfrCodASO, {"A", "B", "C"}, false, "GetCodAso (A,B,C) "},
        {&linha, F::tfrConverteDatasAlternadas, {"d'1", "d2"}, false, "GetConverteDatasAlternadas('d''1','d2') "},
        {&linha,
         F::tfrGetMatriculaAdmPre,
         {"1", "2", "3", "4", "5", "6", "7"},
         false,
         "GetMatriculaAdmPre(1,2,3,4,5,6,7) "},
        {&linha, F::tfrValorMaisUm, {"A"}, false, "GetValorMaisUm (A) "},
        {&linha, F::tfrDescTipoCC, {"A"}, false, "GetDescTPCC(A) "},
        {&json, F::tfrIndicativoNoturno, {"A"}, false, "GetIndicativoNoturno_JSONColab(A) "},
        {&linha, F::tfrIndicativoNoturno, {"A"}, false, "GetIndicativoNoturno (A) "},
    };
    for (const Caso &c : casos) {
        std::vector<std::string> a = c.a;
        a.resize(7);
        EXPECT_EQ(c.classe->GetFxCampo(c.tipo, a[0], a[1], a[2], a[3], a[4], a[5], a[6], c.aspas), c.texto);
    }
}

//! An employee line: 192 empty fields but those given.
std::string Linha(const std::map<int, std::string> &v) {
    std::string s;
    for (int i = 0; i < 192; ++i) {
        if (i)
            s += ";";
        if (auto it = v.find(i); it != v.end())
            s += it->second;
    }
    return s;
}

std::map<int, std::string> Admissao(const std::string &nome, const std::string &cpf, const std::string &categoria) {
    return {{1, "1"},           {3, "0"},           {4, nome},   {21, "2"},
            {28, "1995-08-20"}, {31, "2026-03-02"}, {37, cpf},   {38, "120.5555.888-1"},
            {59, "0"},          {60, "2500.50"},    {61, "220"}, {62, "44"},
            {87, "1"},          {157, categoria}};
}

class ImportacaoColaborador : public test::DemoDatabaseTest {
protected:
    ImportacaoColaborador() : guarda(dialogos) {
        Exec("DELETE FROM QRH_ZUBRA_TREGISTRO");
        mgr.FSemBaixar = true;
    }
    void Registro(int reg, const std::string &linha) {
        ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, "
                                "BDCHAVEARQIND, BDLINHA) VALUES (1, 50, ?, 3, ?, ?)",
                                {Variant(reg), Variant("C" + std::to_string(reg)), Variant(linha)});
    }
    void RegistroJSON(int reg, const std::string &json) {
        ConexaoAtual()->Execute(
            "INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, "
            "BDCODTIPO, BDCHAVEARQIND, BDJSON, BDJSONVALUE) VALUES (1, 51, ?, 257, 3, ?, 'TRUE', ?)",
            {Variant(reg), Variant("J" + std::to_string(reg)), Variant(json)});
    }
    static int MaiorCodigo() {
        return std::stoi(LinhasDe(
            "select max(BDCODCOL) from QRH_EMP_TCOLCON where BDCODEMP = 1 and coalesce(BDCONTRCOL, 0) = 0")[0]);
    }
    TRecordingDialogs dialogos;
    DialogsGuard guarda;
    TImportacaoZUBRAMgr mgr;
};

TEST_F(ImportacaoColaborador, TheLayoutHas192PositionsAndItsAuxiliaryFields) {
    TInconsistencias_JOV lista;
    std::unique_ptr<TClasse_Imp_Colaborador> c(
        TImportacaoZUBRA::Cria<TClasse_Imp_Colaborador>(nullptr, nullptr, &lista, false, false, false));
    ASSERT_EQ(c->FArrayLayout.size(), 192u);
    for (size_t i = 0; i < c->FArrayLayout.size(); ++i)
        EXPECT_EQ(c->FArrayLayout[i].FPos, static_cast<int>(i));
    struct Caso {
        int pos;
        const char *campo, *sql;
    } casos[] = {{0, "", ""},
                 {1, "BDCODEMP", "BDCODEMP"},
                 {3, "BDCODCOL", "cast(null as integer)  BDCODCOL"},
                 {22, "BDALTURACOL", "cast(null as numeric(15,6))  BDALTURACOL"},
                 {37, "BDCPFCOL", "cast(null as varchar(14))  BDCPFCOL"},
                 {78, "", "cast(null as varchar(10))  "},
                 {157, "BDCATEGORIAESOCIAL", "cast(null as integer)  BDCATEGORIAESOCIAL"},
                 {191, "BDFICHAREGANT", "cast(null as varchar(30))  BDFICHAREGANT"}};
    for (const Caso &k : casos) {
        EXPECT_EQ(c->FArrayLayout[static_cast<size_t>(k.pos)].FCampo, k.campo) << k.pos;
        EXPECT_EQ(c->FArrayLayout[static_cast<size_t>(k.pos)].FCampoSql, k.sql) << k.pos;
    }
    // 59 of the record, our contract's four, the base's three
    EXPECT_EQ(c->FArrayCamposAux.size(), 59u + 4u + 3u);
    EXPECT_EQ(c->FArrayLayout[29].FFormula, "<BDGRAUINSTCOL> - 1");
    EXPECT_EQ(c->FArrayLayout[58].FFormula, "GetCodFuncao(QuotedStr(<BDCODEMP>), QuotedStr(<BDCODTFUC>)) ");
    EXPECT_EQ(c->GetSqlVirtualDados().rfind("select first 0 BDCODEMP, BDIDZUBRA, cast(null as integer)  BDCODCOL", 0),
              0u);
}

TEST_F(ImportacaoColaborador, NewEmployeesGetConsecutiveCodesAndAChangedOneKeepsItsCode) {
    const int maior = MaiorCodigo();
    Exec("INSERT INTO QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDCONTRCOL) VALUES (1, " +
         std::to_string(maior + 2) + ", 'Segundo contrato', '2020-01-01', 1)"); // a code taken by another contract
    Registro(1, Linha(Admissao("Paula Admitida", "111.222.333-96", "101")));
    Registro(2, Linha(Admissao("Pedro Aprendiz", "222.333.444-05", "103")));
    Registro(3, Linha(Admissao("Ingrid Estagiária", "333.444.555-14", "901")));
    auto alterado = Admissao("Ana Paula Ferreira", "100.007.919-89", "101");
    alterado[3] = "1";
    alterado[31] = "2012-04-02";
    alterado[60] = "4100.00";
    Registro(4, Linha(alterado));
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    ASSERT_EQ(mgr.GravaImportacao(), "");

    const std::string a = std::to_string(maior + 1), b = std::to_string(maior + 3), c = std::to_string(maior + 4);
    // FGTS: 8 % (Lei 8.036/90 art. 15), 2 % for the apprentice (art. 15 § 7), none for the intern (Lei 11.788/08)
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDNOMCOL, BDCPFCOL, BDPISCOL, BDDATAADMCOL, BDREFADMCOL, BDSALCOL, "
                       "BDCATEGORIACOL, BDPERCFGTSCOL, BDSEXOCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL "
                       "in (1, " +
                       a + ", " + b + ", " + c + ") order by BDCODCOL"),
              (std::vector<std::string>{
                  "1|Ana Paula Ferreira|100.007.919-89|120.5555.888-1|02/04/2012|201204|4100|101|8|F",
                  a + "|Paula Admitida|111.222.333-96|120.5555.888-1|02/03/2026|202603|2500.5|101|8|F",
                  b + "|Pedro Aprendiz|222.333.444-05|120.5555.888-1|02/03/2026|202603|2500.5|103|2|F",
                  c + "|Ingrid Estagiária|333.444.555-14|120.5555.888-1|02/03/2026|202603|2500.5|901|0|F"}));
    // the month rows carry the new codes and the FGTS category of the eSocial one
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDREFCOL, BDCATEGORIACOL from QRHF_EMP_TCOLCON_FGTSGPS where BDCODEMP = 1 "
                       "and BDCODCOL in (" +
                       a + ", " + b + ", " + c + ") order by 1"),
              (std::vector<std::string>{a + "|202603|1", b + "|202603|7", c + "|202603|0"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TCOLCON_DIA where BDCODEMP = 1 and BDCODCOL = " + b),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(LinhasDe("select distinct BDSTATUS from QRH_ZUBRA_TREGISTRO"), (std::vector<std::string>{"2"}));
}

TEST_F(ImportacaoColaborador, AnAdmissionAfterTheClosingDayBelongsToTheNextMonthsPayroll) {
    Exec("update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = 20 where BDCODEMP = 1");
    auto antes = Admissao("Depois Do Fechamento", "444.555.666-23", "101");
    antes[31] = "2026-03-25"; // after the 20th: April's payroll
    auto no = Admissao("No Fechamento", "555.666.777-32", "101");
    no[31] = "2026-03-20"; // on the closing day: March's
    Registro(1, Linha(antes));
    Registro(2, Linha(no));
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    ASSERT_EQ(mgr.GravaImportacao(), "");
    EXPECT_EQ(LinhasDe("select BDNOMCOL, BDREFADMCOL from QRH_EMP_TCOLCON where BDNOMCOL in ('Depois Do Fechamento', "
                       "'No Fechamento') order by BDCODCOL"),
              (std::vector<std::string>{"Depois Do Fechamento|202604", "No Fechamento|202603"}));
}

TEST_F(ImportacaoColaborador, NewContributorsGetCodesFromTheirOwnRangeAndKeepTheirCategory) {
    TInconsistencias_JOV lista;
    std::unique_ptr<TClasse_Imp_Contribuinte> c(
        TImportacaoZUBRA::Cria<TClasse_Imp_Contribuinte>(nullptr, nullptr, &lista));
    EXPECT_EQ(c->FArrayLayout.size(), 127u);
    const std::string maior =
        LinhasDe("select coalesce(max(BDCODCOL), 0) from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCONTRCOL = 1")[0];
    // after the company's highest contributor code (900000 for its first), skipping codes any contract holds
    int primeiro = maior == "0" ? 900000 : std::stoi(maior) + 1;
    while (LinhasDe("select count(*) from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = " +
                    std::to_string(primeiro))[0] != "0")
        ++primeiro;
    const auto linha = [](const std::string &nome, const std::string &cpf) {
        std::string s;
        const std::map<int, std::string> v{{1, "1"},           {3, "0"},  {4, nome},       {17, "1"},
                                           {24, "2026-03-02"}, {30, cpf}, {36, "1200.00"}, {91, "701"}};
        for (int i = 0; i < 127; ++i)
            s += (i ? ";" : "") + (v.count(i) ? v.at(i) : std::string());
        return s;
    };
    ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                            "BDLINHA) VALUES (1, 52, 1, 4, 'T1', ?)",
                            {Variant(linha("Marcos Prestador", "111.444.777-35"))});
    ConexaoAtual()->Execute("INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                            "BDLINHA) VALUES (1, 52, 2, 4, 'T2', ?)",
                            {Variant(linha("Lia Consultora", "222.555.888-46"))});
    mgr.Execute();
    ASSERT_TRUE(mgr.FErros.empty()) << mgr.FErros[0].Mensagem;
    ASSERT_EQ(mgr.GravaImportacao(), "");
    // a contributor's contract (BDCONTRCOL 1) of category 701, FGTS none; its month row's FGTS category 13
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDNOMCOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL from QRH_EMP_TCOLCON where "
                       "BDCODEMP = 1 and BDCONTRCOL = 1 and BDCODCOL >= " +
                       std::to_string(primeiro) + " order by 1"),
              (std::vector<std::string>{std::to_string(primeiro) + "|Marcos Prestador|1|701|1200",
                                        std::to_string(primeiro + 1) + "|Lia Consultora|1|701|1200"}));
    EXPECT_EQ(
        LinhasDe("select distinct BDCATEGORIACOL from QRHF_EMP_TCOLCON_FGTSGPS where BDCODEMP = 1 and BDCODCOL >= " +
                 std::to_string(primeiro)),
        (std::vector<std::string>{"13"}));
}

TEST_F(ImportacaoColaborador, JSONRowsTheValidationRefusesAreErrorLinesAndNotWritten) {
    const int antes = std::stoi(LinhasDe("select count(*) from QRH_EMP_TCOLCON")[0]);
    RegistroJSON(1, R"({"nome": "Sem Admissão", "empresaId": 1, "funcionarioContribuinteId": 9,
                        "vFuncionarioContribuinteId": null})");
    RegistroJSON(2, R"({"nome": "Data Vazia", "empresaId": 1, "tipo": "autonomo", "admissaoData": "",
                        "nascimentoData": "1990-02-30"})");
    RegistroJSON(3, "{não é JSON");
    mgr.Execute();
    ASSERT_EQ(mgr.FErros.size(), 3u);
    EXPECT_EQ(mgr.FErros[0].Mensagem,
              "Erro ao importar arquivo JSON. Verificar dados do colaborador: Sem Admissão: Colaborador [Empresa: 1; "
              "Id: 9; Código: 0; Nome: Sem Admissão]: A tag \"admissaoData\" é obrigatória");
    EXPECT_EQ(mgr.FErros[1].Mensagem,
              "Erro ao importar arquivo JSON. Verificar dados do colaborador: Data Vazia: Contribuinte [Empresa: 1; "
              "Id: ; Código: ; Nome: Data Vazia]: Data de admissão não pode ser vazia; Contribuinte [Empresa: 1; Id: ; "
              "Código: ; Nome: Data Vazia]: Data de nascimento inválida");
    EXPECT_EQ(mgr.FErros[2].Mensagem.rfind("Formato JSON inválido: ", 0), 0u);
    EXPECT_EQ(LinhasDe("select distinct BDSTATUS from QRH_ZUBRA_TREGISTRO"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(mgr.GravaImportacao(), "");
    EXPECT_EQ(std::stoi(LinhasDe("select count(*) from QRH_EMP_TCOLCON")[0]), antes);
}

} // namespace
} // namespace folha
