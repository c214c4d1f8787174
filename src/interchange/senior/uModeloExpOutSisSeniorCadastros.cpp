// Senior files 1004 (job positions, R024CAR) and 1012 (employee registration, R034FUN).
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "foundation/uInssFaixasDBMGR.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "platform/ombrel/uTercMGR.h"

#include <algorithm>

namespace folha {

using namespace senior;

namespace {
// Writes the job positions in use and the registration of the people selected. Each export method
// composes one statement and hands it to ExpPadrao with its line builder, which returns the
// headings when called without a row and otherwise the values in the same order. Employees and
// self-employed workers share one statement and one line layout, with BDTER (0 or 1) telling them
// apart. The registration builder turns stored codes into Senior's through small lambdas, and for
// several required fields it falls back to a default and adds a notice to the run's list. It also
// reads lookup objects held by the class, which must be loaded before the file is written.
std::string S(int n) { return std::to_string(n); }
// Ends each piece of the statement; to the database it is plain white space between the pieces.
const char CR = '\r';
} // namespace

// Exports a job function only if some employment row of the selected companies refers to it. Both
// the plan and the function code are compared, because a function number is identified together
// with its plan. The where default keeps the clause open for the conditions that follow with
// "and".
void TModeloExpOutSisSenior::Exp1004CadastroCargos() {
    const std::string sql = "select * from QRH_FUNCOES_TFUC TFUC where (Exists(select COL_VINCDIA.BDCODEMP from "
                            "QRH_EMP_TCOL_VINCDIA COL_VINCDIA" +
                            GetWhereEmpFun("COL_VINCDIA.BDCODEMP", "", "where (1=1)", "") +
                            " and (COL_VINCDIA.BDCODPLAFUC = TFUC.BDCODPLAFUC)" +
                            " and (COL_VINCDIA.BDCODTFUC = TFUC.BDCODTFUC)" + " ))" +
                            " order by BDCODPLAFUC, BDCODTFUC";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1004CadastroCargos(d); }, "R024CAR", sql);
}

// The ten values have to stay in step with the ten headings; columns without a source go as empty
// texts.
std::string TModeloExpOutSisSenior::MontaLinha1004CadastroCargos(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"ESTCAR - Código da Estrutura de Cargos", "CODCAR - Código do Cargo",
                      "TITRED - Título reduzido do cargo", "TITCAR - Título completo do cargo",
                      "CODCB2 - Número CBO 2002", "DATCRI - Data de Criação do Cargo",
                      "DATEXT - Data de Extinção do Cargo", "CNHOBR - Obrigatoriedade da CNH",
                      "OCLOBR - Obrigatoriedade do Órgão de Classe", "CODSIG - Sigla Conselho Profissional"});
    TDAOFactory &d = *prDados;
    // GetTrocaPlanoFuncao gives 1 for whatever plan, so all positions land in one Senior
    // structure. The plan is therefore passed on to GetTrocaFuncao as well, which builds the
    // position code from plan and function together.
    auto GetCodEstruturaCargo = [&] { return S(GetTrocaPlanoFuncao(Int(d, "BDCODPLAFUC"))); };
    auto GetCodCargo = [&] { return GetTrocaFuncao(Int(d, "BDCODPLAFUC"), Int(d, "BDCODTFUC")); };
    // The full title falls back to the short description when no detailed one is registered. The
    // short title is cut to 30 characters and the full one to 60.
    auto GetDescFuncaoDet = [&] {
        const std::string det = Txt(d, "BDDESCFUNCDET");
        return det.empty() ? Txt(d, "BDDESCTFUC") : det;
    };
    // An inactive function gets the day of the export as its extinction date; an active one leaves
    // the column empty.
    auto GetDataInativa = [&] { return Verdade(d, "BDINATIVA") ? GetDataFormatada(FDataExportacao) : std::string(); };
    return Linha({GetCodEstruturaCargo(), GetCodCargo(), Primeiros(Txt(d, "BDDESCTFUC"), 30),
                  Primeiros(GetDescFuncaoDet(), 60), Txt(d, "BDCODCBO"), "", GetDataInativa(), "", "", ""});
}

// Either half of the statement can be missing, depending on which people are selected. With
// neither half there would be no valid select, so the method leaves before anything is written.
void TModeloExpOutSisSenior::Exp1012CadastroColaborador() {
    if (NenhumColaborador() && NenhumAutonomo())
        return;
    // The outer select lets one order by, by column name, cover both halves.
    std::string sql = " SELECT * FROM ( ";
    if (!NenhumColaborador()) {
        // Left joins keep an employee in the file even when a detail such as bank, documents or
        // FGTS has no row; its columns then arrive null and the line builder deals with them. The
        // column list here fixes names and positions for the self-employed half too, so a column
        // added or moved here needs the same change there.
        for (const char *f :
             {"select COLCON.BDCODEMP, 0 BDTER, COLCON.BDCODCOL, COLCON.BDDATAADMCOL, COLCON.BDDATANASCCOL, "
              "COLCON.BDCPFCOL,",
              " CAD.BDNOMCOL, CAD.BDCONTRCOL, CAD.BDESTCIVCOL, CAD.BDGRAUINSTCOL, CAD.BDDATACHEBRASILCOL, "
              "CAD.BDCODCLE, "
              "CAD.BDSEXOCOL,",
              " FIS.BDGERARNMSOCIAL, FIS.BDNMSOCIAL, FIS.BDCORCOL, FIS.BDDEFCOL, FIS.BDDEFFIS, FIS.BDDEFVIS, "
              "FIS.BDDEFAUD, FIS.BDDEFMEN, FIS.BDDEFINT, FIS.BDREAB,",
              " CLA.BDGRUPOCLA, ADMREF.BDVINCEMPCOL,",
              " FGTSGPS.BDCATEGORIAESOCIAL, FGTSGPS.BDCATEGORIACOL, FGTSGPS.BDDATAOPCAOFGTSCOL, FGTSGPS.BDCTAFGTSCOL,",
              " HIST.BDNATURALIZADOCOL, HIST.BDDTAPOSENT, PAISNAS.BDCODRAIS as BDCODRAISNAS,",
              " DOCREF.BDNUMRNECOL, DOCREF.BDCTPSCOL, DOCREF.BDSERIECTPSCOL, DOCREF.BDDATAEMICTPSCOL, DOCREF.BDPISCOL, "
              "DOCREF.BDDATAEMIPISCOL,",
              " UFCTPS.BDSIGLAUF as BDSIGLAUFCTPS, COLCALC.BDCONTSINDICAL, COLCALC.BDTIPOCOL,",
              " BANCOCOL.BDMODOPAGTOCOL, BANCOCOL.BDCTADEPCOL, BANCOCOL.BDDIGCTADEPCOL, BANCOCOL.BDTIPOCTACOL,",
              " BANCO.BDCODFEBRABAN, AGENCIA.BDCODAGBAN, EMPVINC.BDCODINSS, CALC.BDFORMAPAGTOCOL",
              " from QRH_EMP_TCOLCON COLCON",
              " left outer join VW_QRH_EMP_TCOLCON_CAD CAD on (CAD.BDCODEMP = COLCON.BDCODEMP) and (CAD.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join VW_QRH_EMP_TCOLCON_FIS FIS on (FIS.BDCODEMP = COLCON.BDCODEMP) and (FIS.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join VW_QRH_EMP_TCOLCON_VINC VINC on (VINC.BDCODEMP = COLCON.BDCODEMP) and (VINC.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join QRH_BASE_TCLASSE CLA on (CLA.BDCODCLA = VINC.BDCODCLA)",
              " left outer join VW_QRH_EMP_TCOL_ADMREF ADMREF on (ADMREF.BDCODEMP = COLCON.BDCODEMP) and "
              "(ADMREF.BDCODCOL = COLCON.BDCODCOL)",
              " left outer join VW_QRHF_EMP_TCOLCON_FGTSGPS FGTSGPS on (FGTSGPS.BDCODEMP = COLCON.BDCODEMP) and "
              "(FGTSGPS.BDCODCOL = COLCON.BDCODCOL)",
              " left outer join QRH_EMP_TCOL_HIST HIST on (HIST.BDCODEMP = COLCON.BDCODEMP) and (HIST.BDCODCOL = "
              "COLCON.BDCODCOL)",
              " left outer join TPAIS PAISNAS on (PAISNAS.BDCODPAIS = HIST.BDCODPAISNAS)",
              " left outer join VW_QRH_EMP_TCOLCON_DOCREF DOCREF on (DOCREF.BDCODEMP = COLCON.BDCODEMP) and "
              "(DOCREF.BDCODCOL = COLCON.BDCODCOL)",
              " left outer join TUF UFCTPS on (UFCTPS.BDCODUF = DOCREF.BDCODUF)",
              " left outer join VW_QRHF_EMP_TCOL_CALC COLCALC on (COLCALC.BDCODEMP = COLCON.BDCODEMP) and "
              "(COLCALC.BDCODCOL = COLCON.BDCODCOL)",
              " left outer join VW_QRHF_EMP_TCOLCON_BANCO BANCOCOL on (BANCOCOL.BDCODEMP = COLCON.BDCODEMP) and "
              "(BANCOCOL.BDCODCOL = COLCON.BDCODCOL)",
              " left outer join TBANCOS BANCO on (BANCO.BDCODBAN = BANCOCOL.BDCODBAN)",
              " left outer join TBANCOS_AG AGENCIA on (AGENCIA.BDCODBAN = BANCOCOL.BDCODBAN) and (AGENCIA.BDCODAG = "
              "BANCOCOL.BDCODAG)",
              " left outer join VW_QRHF_BASE_TEMPVINC EMPVINC on (EMPVINC.BDCODEMP = COLCON.BDCODEMP)",
              " left outer join VW_QRHF_EMP_TCOLCON_CALC CALC on (CALC.BDCODEMP = COLCON.BDCODEMP) and (CALC.BDCODCOL "
              "= COLCON.BDCODCOL)"})
            sql += std::string(f) + CR;
        sql += GetWhereEmpFun("COLCON.BDCODEMP", "COLCON.BDCODCOL", "", "") + CR;
    }
    if (!NenhumAutonomo()) {
        // UNION is written only between two halves. It removes identical rows, but the constant
        // BDTER keeps an employee and a self-employed worker with the same number apart.
        if (!NenhumColaborador())
            sql += "UNION \r\n";
        // Renames the self-employed worker's fields to the employee column names, position by
        // position. What has no counterpart, such as admission date, FGTS account or INSS code, is
        // null, while BDCONTRCOL and BDTIPOCOL are fixed at 2. BDFORMAPAGTOCOL receives the
        // payment mode of the worker here, not a pay frequency, which matters for the payment
        // period below.
        for (const char *f :
             {" SELECT BDCODEMP, 1 BDTER, BDCODTER BDCODCOL, null BDDATAADMCOL, BDDATANASCTER BDDATANASCCOL, BDCGCTER "
              "BDCPFCOL, ",
              "        BDNOMETER BDNOMCOL, 2 BDCONTRCOL, BDESTCIVTER BDESTCIVCOL, BDGRAUINSTTER BDGRAUINSTCOL, "
              "BDCHEGADABRASIL BDDATACHEBRASILCOL, null BDCODCLE, BDSEXOTER BDSEXOCOL, ",
              "        BDGERARNMSOCIALTER BDGERARNMSOCIAL, BDNOMESOCIALTER BDNMSOCIAL, BDRACACORTER BDCORCOL, "
              "BDDEFFISICOTER BDDEFCOL, BDDEFFISTER BDDEFFIS, BDDEFVISTER BDDEFVIS, ",
              "        BDDEFAUDTER BDDEFAUD, BDDEFMENTER BDDEFMEN, BDDEFINTTER BDDEFINT, BDDEFREABTER BDREAB, ",
              "        BDCODCLA BDGRUPOCLA, null BDVINCEMPCOL, ",
              "        BDCATEGORIAESOCIAL BDCATEGORIAESOCIAL, BDCATEGORIAESOCIAL BDCATEGORIACOL, null "
              "BDDATAOPCAOFGTSCOL, "
              "null BDCTAFGTSCOL, ",
              "        BDNATURALIZADO BDNATURALIZADOCOL, null BDDTAPOSENT, null BDCODRAISNAS, ",
              "        BDNUMRNECOL, BDCTPSTER BDCTPSCOL, BDSERIECTPSTER || BDDSERIECTPSTER BDSERIECTPSCOL, "
              "BDDATAEMICTPSTER BDDATAEMICTPSCOL, BDPISTER BDPISCOL, null BDDATAEMIPISCOL, ",
              "        BDSIGLAUFCTPS, null BDCONTSINDICAL, 2 BDTIPOCOL, ",
              "        null BDMODOPAGTOCOL, BDCTADEPTER BDCTADEPCOL,  BDDIGCTADEPTER BDDIGCTADEPCOL,  BDTIPOCTATER "
              "BDTIPOCTACOL, ",
              "        BDCODFEBRABAN, BDCODAGBAN, null BDCODINSS, BDMODOPAGTOTER BDFORMAPAGTOCOL FROM ( "})
            sql += std::string(f) + CR;
        // An editor that does not exist on the form contributes an empty selection text. The
        // closing bracket ends the inner from opened by the last piece above.
        sql += TTercMGR::GetSQLDadosCompleto(FedCodEmp ? FedCodEmp->GetSQLMultiSelectString("BDCODEMP") : "",
                                             FedCodAut ? FedCodAut->GetSQLMultiSelectString("BDCODTER") : "", true,
                                             true, true, true, true) +
               " ) ";
    }
    // Closes the outer select. Within a company, employees come first and self-employed workers
    // after them, each by number.
    sql += ") order by BDCODEMP, BDTER, BDCODCOL";
    SalvaTextoArquivoProjeto("Outros Sistemas R034FUN.sql", sql);
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1012CadastroColaborador(d); }, "R034FUN", sql);
}

// The lambdas each produce one column and are called while the final list is built, so their
// notices appear in column order. Headings and values are two separate lists of 53 entries, and a
// change to one must be made at the same place in the other.
std::string TModeloExpOutSisSenior::MontaLinha1012CadastroColaborador(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa",
                      "TIPCOL - Tipo Colabolador",
                      "NUMCAD - Cadastro do Colaborador",
                      "NOMFUN - Variável aNOMFUN",
                      "APEFUN - Apelido do Colaborador",
                      "DATADM - Data de Admissão",
                      "TIPCON - Tipo de Contrato",
                      "TIPSEX - Sexo do Colaborador",
                      "ESTCIV - Estado Civil",
                      "GRAINS - Grau de Instrução",
                      "DATNAS - Data de Nascimento",
                      "CODNAC - Código da Nacionalidade",
                      "ANOCHE - Ano de Chegada",
                      "VISEST - Classificação da condição do estrangeiro",
                      "REGEST - Carteira de Estrangeiro",
                      "DVLEST - Data de Validade da Carteira de Estrangeiro",
                      "DVLCTP - Data de Validade da Carteira de Trabalho",
                      "NUMCTP - Número da Carteira de Trabalho",
                      "SERCTP - Série da Carteira de Trabalho",
                      "ESTCTP - UF da Carteira de Trabalho",
                      "DEXCTP - Data de Expedição da Carteira de Trabalho",
                      "NUMCPF - Número do CPF",
                      "NUMPIS - Número do PIS/PASEP",
                      "DCDPIS - Data de Cadastramento no PIS/PASEP",
                      "PAGSIN - Contribuição Sindical no Ano",
                      "MODPAG - Modo de Pagamento do Salário",
                      "CODBAN - Código do Banco",
                      "CODAGE - Código da Agência",
                      "CONBAN - Conta Bancária",
                      "DIGBAN - Dígito da Conta Bancária",
                      "TIPAPO - Tipo da Aposentadoria",
                      "DATAPO - Data da Aposentadoria",
                      "OUTCON - Outro Contrato de Trabalho",
                      "OUTTET - Teto INSS no Outr o Contrato",
                      "DEFFIS - Deficiente Habilitado ou Reabilitado",
                      "RACCOR - Raça / Cor",
                      "CODDEF - Código da Deficiência",
                      "CATSEF - Categoria Sefip",
                      "MOVSEF - Código de Movimento Sefip para Aposentadoria",
                      "BENREA - Beneficiário reabilitado(S/N)",
                      "DOCEST - Tipo de Documento de Estrangeiro",
                      "TPCTBA - Tipo Conta",
                      "APOIDA - Aposentadoria Apenas por Idade",
                      "DATCHE - Data de chegada ao Brasil",
                      "RECADI - Recebe Adiantamento de Salário",
                      "REC13S - Recebe 13° Salário",
                      "LISRAI - Lista Colaborador na RAIS",
                      "EMICAR - Emitir Cartão Ponto Para o Colaborador",
                      "CONRHO - Colaborador Considerado p/ Cálculo no Ronda",
                      "PERPAG - Período de Pagamento",
                      "TIPOPC - Optante do FGTS",
                      "DATOPC - Data de Opção do FGTS",
                      "CONFGT - Conta do FGTS"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // Common ending of the notices, so that every substituted value can be traced to its person.
    const std::string onde = " Empresa " + S(emp) + "; Colaborador " + S(col) + ".";
    const bool terceiro = Int(d, "BDTER") == 1;
    const int grupo = Int(d, "BDGRUPOCLA"), tipoCol = Int(d, "BDTIPOCOL"), catEsocial = Int(d, "BDCATEGORIAESOCIAL");
    // Both categories must agree. Self-employed rows carry the same value in the two columns, so
    // they can never meet this test.
    auto IsIntermitente = [&] { return Int(d, "BDCATEGORIACOL") == 4 && catEsocial == 111; };
    auto IsEstagiario = [&] { return grupo == 5; };

    // The social name goes into the nickname column when there is one; NOMFUN keeps the registered
    // name either way.
    auto GetApelido = [&] {
        const std::string social = Txt(d, "BDNMSOCIAL");
        return social.empty() ? Txt(d, "BDNOMCOL") : social;
    };
    // The first match wins, so the order of the tests is part of the rule. Group 4 with
    // BDVINCEMPCOL 2 gives 3, not 4, and group 8 with category 103 gives 6 before the group is
    // looked at. Only a row that passes every test unmatched becomes 1 with a notice; group 1
    // gives the same code silently.
    auto GetTipoContrato = [&]() -> std::string {
        const int vinc = Int(d, "BDVINCEMPCOL");
        if (grupo == 1)
            return "1";
        if (grupo == 2)
            return "2";
        // Must stay ahead of the tests for groups 4, 5, 8, 10 and 7, which would otherwise claim
        // these rows.
        if (vinc == 2 || vinc == 3 || vinc == 12 || vinc == 13)
            return "3";
        if (grupo == 4)
            return "4";
        if (grupo == 5)
            return "5";
        if (catEsocial == 103)
            return "6";
        // Decides BDTIPOCOL 4 for group 8 itself; the later test for 4 serves the groups not yet
        // settled.
        if (grupo == 8)
            return tipoCol == 4 ? "13" : "7";
        if (grupo == 10)
            return "9";
        if (tipoCol == 4)
            return "10";
        if (catEsocial == 731 || catEsocial == 734 || catEsocial == 738)
            return "11";
        if (grupo == 7)
            return "12";
        Atencao("Não foi possível identificar o \"Tipo de contrato\", exportando como \"1 - Empregado\"." + onde);
        return "1";
    };
    auto GetSexoCol = [&]() -> std::string {
        // Null is treated apart because the comparison below turns everything that is not 1 or M
        // into F, which would happen without any notice.
        if (d.FN("BDSEXOCOL").IsNull()) {
            Atencao("Não foi possível identificar o \"Sexo do Colaborador\", exportando como \"M - Masculino\"." +
                    onde);
            return "M";
        }
        // Registered as 1 or "M" for men.
        const std::string sexo = UpperCase(Trim(Txt(d, "BDSEXOCOL")));
        return sexo == "1" || sexo == "M" ? "M" : "F";
    };
    auto GetEstadoCivil = [&]() -> std::string {
        // Indexed by the stored marital status, 0 to 6: 4 gives 6, 5 gives 9 and 6 gives 7. A
        // value outside the range also gives 9, and the range test keeps the index inside the
        // table.
        static const char *const codigos[] = {"1", "2", "3", "4", "6", "9", "7"};
        const int e = Int(d, "BDESTCIVCOL");
        return e >= 0 && e <= 6 ? codigos[e] : "9";
    };
    // Senior's codes start one higher: stored 0 becomes 1 and 12 becomes 13. A missing or
    // out-of-range value also goes as 1, so only the notice tells it from a real 0.
    auto GetGrauInstricao = [&]() -> std::string {
        const int g = Int(d, "BDGRAUINSTCOL");
        if (!d.FN("BDGRAUINSTCOL").IsNull() && g >= 0 && g <= 12)
            return S(g + 1);
        Atencao("Não foi possível identificar o \"Grau de Instrução\", exportando como \"1 - Analfabeto\"." + onde);
        return "1";
    };
    // Naturalisation takes precedence over the country of birth. With no RAIS code the column
    // stays empty, which is the case of self-employed workers who are not naturalised. A code in
    // the list goes unchanged, and one outside it, such as 26, becomes 50.
    auto GetNacionalidade = [&]() -> std::string {
        if (Verdade(d, "BDNATURALIZADOCOL"))
            return "20";
        const std::string rais = Trim(Txt(d, "BDCODRAISNAS"));
        if (rais.empty())
            return "";
        static const int codigos[] = {10, 21, 22, 23, 24, 25, 30, 31, 32, 34, 35, 36, 37, 38, 39, 41, 42, 43, 45};
        const int c = Int(d, "BDCODRAISNAS");
        return std::find(std::begin(codigos), std::end(codigos), c) != std::end(codigos) ? S(c) : "50";
    };
    // Only the year goes here; the full arrival date has its own column, DATCHE, further on.
    auto GetAnoDeChegada = [&] {
        return Zeros(
            d.FN("BDDATACHEBRASILCOL").IsNull() ? std::string() : S(d.FN("BDDATACHEBRASILCOL").AsDateTime().Year()), 4);
    };
    // Codes 1 to 12 pass unchanged; anything else counts as no classification.
    auto GetCondicaoEstrangeiro = [&] {
        const int c = Int(d, "BDCODCLE");
        return Zeros(c >= 1 && c <= 12 ? S(c) : std::string(), 2);
    };
    // The comparison is exact, so lower case or extra spaces fail it, as does a missing state; all
    // of these give XX.
    auto GetUFValida = [&]() -> std::string {
        static const char *const ufs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "FN", "GO",
                                          "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ",
                                          "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
        const std::string uf = Txt(d, "BDSIGLAUFCTPS");
        for (const char *u : ufs)
            if (uf == u)
                return uf;
        return "XX";
    };
    auto GetPisCol = [&] { return Zeros(Trim(TString_JOV::GetRetornaSoNumeros(Txt(d, "BDPISCOL"))), 11); };
    auto GetModoPagamento = [&]() -> std::string {
        // Has to come before the switch, because 0 is a real mode (R) and a missing one must stay
        // empty. Self-employed rows are always null here.
        if (d.FN("BDMODOPAGTOCOL").IsNull())
            return "";
        switch (Int(d, "BDMODOPAGTOCOL")) {
        case 0:
            return "R";
        case 1:
            return "D";
        case 2:
            return "C";
        case 3:
            return "O";
        default:
            return "E";
        }
    };
    // Filled on the left with the fill text "12" repeated, up to 9 characters, and cut to 9.
    auto GetContaBancaria = [&] {
        const std::string conta = Txt(d, "BDCTADEPCOL");
        // Zero or negative for accounts of 9 characters or more; the loop then adds nothing and
        // the cut keeps the first 9.
        const int falta = 9 - TString_JOV::Tamanho(conta);
        std::string preenchimento;
        // Account 12345 lacks 4 characters, so 1212 goes in front and the result is 121212345. An
        // empty account becomes 121212121.
        for (int i = 0; i < falta; ++i)
            preenchimento += "12"[i % 2];
        return Primeiros(preenchimento + conta, 9);
    };
    auto GetOutroContratoTrab = [&]() -> std::string {
        // Without a row for this employee in FDaoMultVinc the answer is U and the CPF is not
        // looked up.
        if (!FDaoMultVinc->Search_Colaborador(emp, col))
            return "U";
        bool empregado = false, autonomo = false;
        const std::string cpf = Txt(d, "BDCPFCOL");
        // The search stops on the first row of the CPF and the loop reads on until the CPF
        // changes, so FDaoCPF must be sorted by BDCPF; otherwise later rows of the same person
        // would be missed. The loop moves the shared cursor, and nothing after it may count on the
        // old position.
        if (FDaoCPF->SearchKey("BDCPF", {Variant(cpf)}))
            for (; !FDaoCPF->Eof() && Txt(*FDaoCPF, "BDCPF") == cpf; FDaoCPF->Next())
                (Verdade(*FDaoCPF, "BDTERC") ? autonomo : empregado) = true;
        // Employment outranks self-employed work: a CPF with both kinds of row gives S, one with
        // only self-employed rows gives T, and one with none gives F.
        return empregado ? "S" : autonomo ? "T" : "F";
    };
    auto GetTetoInssOutroContrato = [&]() -> std::string {
        // Adds up the INSS amounts of all the person's rows in FDaoMultVinc before comparing,
        // since several smaller employments can reach the ceiling together.
        Currency soma;
        ParaCadaLinhaDoColaborador(FDaoMultVinc, emp, col,
                                   [&](TDAOFactory &m) { soma = soma + m.FN("BDVALORINSSNCOL").AsCurrency(); });
        // The company's INSS code is needed to find the ceiling, so a row without it answers N
        // before any lookup.
        if (Trim(Txt(d, "BDCODINSS")).empty())
            return "N";
        // Reaching the ceiling exactly already counts: amounts of 3,000 and 4,000 against a
        // ceiling of 7,000 give S.
        return soma >= FDaoINSS->TetoInss(Int(d, "BDCODINSS")) ? "S" : "N";
    };
    auto GetRacaCor = [&]() -> std::string {
        const int c = Int(d, "BDCORCOL");
        // Null is tested separately because 0 is a valid stored value; a missing one also goes as
        // 0, but with a notice.
        if (!d.FN("BDCORCOL").IsNull() && c >= 0 && c <= 5)
            return S(c);
        Atencao("Não foi possível identificar a \"Raça / Cor\", exportando como \"0 - Não informado\"." + onde);
        return "0";
    };
    auto GetDeficiencia = [&] {
        std::string codigo;
        // The first disability found sets its own code and any further one changes it to 05:
        // physical and hearing together go from 01 to 05.
        auto SetDeficiencia = [&](const char *prCampo, const char *prCodigo) {
            if (Verdade(d, prCampo))
                codigo = codigo.empty() ? prCodigo : "05";
        };
        SetDeficiencia("BDDEFFIS", "01");
        SetDeficiencia("BDDEFAUD", "02");
        SetDeficiencia("BDDEFVIS", "03");
        SetDeficiencia("BDDEFINT", "04");
        // Has no code of its own: alone it leaves the column empty, and after another it still
        // makes 05. It must stay last, because set first it would leave the code empty and the
        // next disability would count as the only one.
        SetDeficiencia("BDDEFMEN", "");
        return codigo;
    };
    auto GetTipoConta = [&]() -> std::string {
        switch (Int(d, "BDTIPOCTACOL")) {
        case 0:
            return "1";
        case 1:
            return "2";
        case 2:
            return "3";
        default:
            return "9";
        }
    };
    // Intermittent workers and group 5 receive no salary advance; everyone else does.
    auto GetRecebeAdiantamento = [&] { return IsIntermitente() || IsEstagiario() ? "N" : "S"; };
    // A copy of the rule above, so a change to the advance also changes the 13th salary column
    // unless the two are separated.
    auto GetRecebe13Salario = GetRecebeAdiantamento;
    auto GetContrSindical = [&] { return SimNao(Verdade(d, "BDCONTSINDICAL")); };
    auto GetTipoAposentadoria = [] { return std::string(); };
    auto GetDeficiente = [&] { return SimNao(Verdade(d, "BDDEFCOL")); };
    auto GetReabilitado = [&] { return SimNao(Verdade(d, "BDREAB")); };
    auto GetTipoDocEstrangeiro = [] { return std::string(); };
    auto GetListaNaRais = [&] { return Int(d, "BDCONTRCOL") == 1 ? "N" : "S"; };
    auto GetEmitePonto = [] { return "S"; };
    auto GetTipoExpRhonda = [] { return "2"; };
    auto GetPeriodoPagamento = [&]() -> std::string {
        // Leaves first because the column holds the payment mode in self-employed rows; read as a
        // frequency it would give a wrong period or a needless notice.
        if (terceiro)
            return "";
        // Compared as text, so that an empty value is not taken for 0 (monthly) and reaches the
        // notice instead.
        const std::string forma = Trim(Txt(d, "BDFORMAPAGTOCOL"));
        if (forma == "0")
            return "M";
        if (forma == "1")
            return "Q";
        if (forma == "2")
            return "S";
        Atencao("Não foi possível identificar o \"Período de Pagamento\", exportando como \"M - Mensal\"." + onde);
        return "M";
    };
    // A date stored as zero counts as no option, the same as null.
    auto GetOptanteFGTS = [&] {
        return !d.FN("BDDATAOPCAOFGTSCOL").IsNull() && d.FN("BDDATAOPCAOFGTSCOL").AsDateTime().DateNumber() != 0 ? "S"
                                                                                                                 : "N";
    };

    // The collaborator type is taken from the row's own BDCONTRCOL, which also works for
    // self-employed rows with their fixed 2, without looking up the employee. Empty texts hold the
    // place of columns that are not supplied, such as the document expiry dates; removing one
    // would shift every later value under the wrong heading.
    return Linha({S(GetTrocaEmpresa(emp)),
                  GetTipoColaborador(Int(d, "BDCONTRCOL")),
                  S(col),
                  Primeiros(Txt(d, "BDNOMCOL"), 40),
                  Primeiros(GetApelido(), 50),
                  GetDataFormatada(d.FN("BDDATAADMCOL")),
                  Zeros(GetTipoContrato(), 2),
                  GetSexoCol(),
                  GetEstadoCivil(),
                  GetGrauInstricao(),
                  GetDataFormatada(d.FN("BDDATANASCCOL")),
                  GetNacionalidade(),
                  GetAnoDeChegada(),
                  GetCondicaoEstrangeiro(),
                  Primeiros(Txt(d, "BDNUMRNECOL"), 14),
                  "",
                  "",
                  Zeros(Txt(d, "BDCTPSCOL"), 9),
                  Primeiros(Txt(d, "BDSERIECTPSCOL"), 5),
                  GetUFValida(),
                  GetDataFormatada(d.FN("BDDATAEMICTPSCOL")),
                  Txt(d, "BDCPFCOL"),
                  GetPisCol(),
                  GetDataFormatada(d.FN("BDDATAEMIPISCOL")),
                  GetContrSindical(),
                  GetModoPagamento(),
                  Zeros(Txt(d, "BDCODFEBRABAN"), 4),
                  Zeros(Txt(d, "BDCODAGBAN"), 5),
                  GetContaBancaria(),
                  TString_JOV::GetPreencheDireitaCortando(Txt(d, "BDDIGCTADEPCOL"), 3, ' '),
                  GetTipoAposentadoria(),
                  GetDataFormatada(d.FN("BDDTAPOSENT")),
                  GetOutroContratoTrab(),
                  GetTetoInssOutroContrato(),
                  GetDeficiente(),
                  Zeros(GetRacaCor(), 1),
                  Zeros(GetDeficiencia(), 2),
                  Zeros(Txt(d, "BDCATEGORIACOL"), 2),
                  "",
                  GetReabilitado(),
                  Zeros(GetTipoDocEstrangeiro(), 2),
                  GetTipoConta(),
                  "",
                  GetDataFormatada(d.FN("BDDATACHEBRASILCOL")),
                  GetRecebeAdiantamento(),
                  GetRecebe13Salario(),
                  GetListaNaRais(),
                  GetEmitePonto(),
                  GetTipoExpRhonda(),
                  GetPeriodoPagamento(),
                  GetOptanteFGTS(),
                  GetDataFormatada(d.FN("BDDATAOPCAOFGTSCOL")),
                  Txt(d, "BDCTAFGTSCOL")});
}

} // namespace folha
