// Senior files 1031 to 1034: the dependants (with the alimony beneficiaries they are), the vacation
// periods, the vacation masters and the pay items of each vacation, the periods a termination paid among
// them.
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp/uValidaDocs.h"
#include "platform/ombrel/uDependenteRPAMGR.h"
#include "platform/ombrel/uEditColCon.h"

namespace folha {

using namespace senior;

namespace {

// Writes four exports, each made of a method that builds a select and a row builder that returns
// titles for a null pointer or one line of values for a row. The dependants' export joins
// employees with self-employed workers, while the three vacation exports join the vacation table
// with the vacation details that terminations left in the payrolls. Those details keep the
// acquisition period only as text, so its dates are cut out by position inside the SQL. The
// vacation exports share the company, employee and period start as keys, and the masters and their
// pay items also share the vacation's first day, so these expressions must stay equal between
// them.
std::string S(int n) { return std::to_string(n); }

//! One date of the acquisition period kept in a termination's vacation detail text ("Per. aquisitivo:
//! dd/mm/yyyy até dd/mm/yyyy"), from the 1-based character position of its day, as a date of the select.
std::string DataDoDetalhe(const std::string &prCampo, int prDia) {
    // Builds the SQL for a piece of the text. Positions are 1-based and counted in characters, as
    // SUBSTRING does, not in bytes.
    auto parte = [&](int de, int n) { return "SUBSTRING(" + prCampo + " from " + S(de) + " for " + S(n) + ")"; };
    // The text has the day first, but the cast reads a date with slashes as month, day, year, so
    // the pieces are put together in that order. With the day at position 18, the month is at 21
    // and the year at 24: "01/02/2020" becomes '02/01/2020', the first of February.
    return "CAST(" + parte(prDia + 3, 2) + "||'/'||" + parte(prDia, 2) + "||'/'||" + parte(prDia + 6, 4) + " AS DATE)";
}
// "Per. aquisitivo: " takes 17 characters, so the day of the first date is at position 18.
std::string InicioDoPeriodo(const std::string &prCampo) { return DataDoDetalhe(prCampo, 18); }
// The first date ends at position 27 and " até " fills 28 to 32, so the second date starts at 33.
// The accented letter counts as one character.
std::string FimDoPeriodo(const std::string &prCampo) { return DataDoDetalhe(prCampo, 33); }

//! The vacation's first day: the start of the rest, or the first day of the month its bonus is paid in.
const char *InicioDasFerias =
    "COALESCE(FER.BDINIPERGOZOFE, CAST(SUBSTRING(FER.BDREFPAGABOFE from 5 for 2)||'/01/'||SUBSTRING(FER.BDREFPAGABOFE "
    "from 1 for 4) AS DATE)) as BDDATAINI";

//! The termination's pay items of the same class group as its vacation detail row.
const char *CondicaoClasses =
    " (( ((VER_DET.BDCLAVER STARTING WITH '7.010') or (VER_DET.BDCLAVER STARTING WITH '7.012')) and "
    "((VER.BDCLAVER STARTING WITH '7.010') or (VER.BDCLAVER STARTING WITH '7.012')) ) or"
    " ( ((VER_DET.BDCLAVER STARTING WITH '7.030') or (VER_DET.BDCLAVER STARTING WITH '7.031')) and "
    "((VER.BDCLAVER STARTING WITH '7.030') or (VER.BDCLAVER STARTING WITH '7.031')) ) or"
    " ( ((VER_DET.BDCLAVER STARTING WITH '7.032') or (VER_DET.BDCLAVER STARTING WITH '7.033')) and "
    "((VER.BDCLAVER STARTING WITH '7.032') or (VER.BDCLAVER STARTING WITH '7.033')) ))";

} // namespace

// File 1031 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1031CadastroDependente() {
    // With neither group chosen the outer select would have nothing inside its parentheses.
    if (NenhumColaborador() && NenhumAutonomo())
        return;
    std::string sql = " SELECT * FROM ( ";
    if (!NenhumColaborador()) {
        // The full join pairs a dependant with an alimony beneficiary of the same employee when
        // the CPF is equal and the name is equal apart from case and accents, so "José" meets
        // "JOSE". A pair becomes one row carrying both codes. COALESCE prefers the dependant's
        // data and falls back on the beneficiary's. A null CPF on either side equals nothing, so
        // such records are not paired. A missing relationship becomes -1, which GetGrauParentesco
        // sends to its default case and not to its null case.
        for (const char *p :
             {// The database is UTF-8: its Portuguese case- and accent-blind collation is UNICODE_CI_AI.
              "select COALESCE(DEP.BDCODEMP,BEN.BDCODEMP) as BDCODEMP, 0 BDTER, COALESCE(DEP.BDCODCOL,BEN.BDCODCOL) as "
              "BDCODCOL, DEP.BDCODDPN, BEN.BDCODBENEF,",
              " DEP.BDLIVDPN, DEP.BDREGDPN, DEP.BDFOLDPN, DEP.BDMATRICULADPN, DEP.BDCARTDPN,",
              " COALESCE(DEPREF.BDNOMEDPN, BEN.BDNOMBENEF) as BDNOMEDPN, COALESCE(DEPREF.BDPARENESCODPN, "
              "BEN.BDPARENESCODPN, -1) as BDPARENESCODPN,",
              " COALESCE(DEPREF.BDDATANASCDPN,BEN.BDDATANASCBENEF) as BDDATANASCDPN, COALESCE(DEPREF.BDCPFDPN, "
              "BEN.BDCPFBENEF) as BDCPFDPN,",
              " ESOC.BDCODESOCIAL, NULL as BDTIPOSEXO", " from QRH_EMP_TDEP DEP",
              " left outer join VW_QRH_EMP_TDEP_REF DEPREF on (DEPREF.BDCODEMP = DEP.BDCODEMP) and (DEPREF.BDCODCOL = "
              "DEP.BDCODCOL) and (DEPREF.BDCODDPN = DEP.BDCODDPN)",
              " full outer join QRH_EMP_TCOLCON_BENEF BEN on (BEN.BDCODEMP = DEP.BDCODEMP) and (BEN.BDCODCOL = "
              "DEP.BDCODCOL) and (BEN.BDCPFBENEF = DEPREF.BDCPFDPN) and (UPPER(BEN.BDNOMBENEF collate UNICODE_CI_AI) = "
              "UPPER(DEPREF.BDNOMEDPN collate UNICODE_CI_AI))",
              " left outer join QRH_TTIPO_DEP_ESOCIAL ESOC on (ESOC.BDCODTIPODEP = COALESCE(DEPREF.BDPARENESCODPN, "
              "BEN.BDPARENESCODPN))"})
            sql += std::string(p) + "\r";
        sql += GetWhereEmpFun("DEP.BDCODEMP", "DEP.BDCODCOL", "", "");
    }
    if (!NenhumAutonomo()) {
        if (!NenhumColaborador())
            sql += "UNION \r";
        // A selection field that does not exist gives an empty filter instead of being
        // dereferenced. The result is a complete query, used below as a derived table.
        const std::string rpa = TDependenteRPAMGR::getSQLConsultaDependentesRPA(
            FedCodEmp ? FedCodEmp->GetSQLMultiSelectString("BDCODEMP") : "",
            FedCodAut ? FedCodAut->GetSQLMultiSelectString("BDCODTER") : "");
        // The dependants of self-employed workers are renamed to the columns of the employee half,
        // in the same order, because the UNION pairs columns by position. BDTER is 1 here and 0
        // there; the row builder depends on it to tell apart two workers whose codes are equal.
        for (const std::string &p :
             {std::string(" select  BDCODEMP, 1 BDTER,  BDCODTER BDCODCOL, BDCODDPNTERC BDCODDPN, BDCODDPNTERC "
                          "BDCODBENEF, "),
              std::string("     BDLIVDPNTERC BDLIVDPN, BDREGDPNTERC BDREGDPN, BDFOLDPNTERC BDFOLDPN, "
                          "BDMATRICULADPNTERC BDMATRICULADPN, BDCARTDPNTERC BDCARTDPN,  "),
              std::string("     BDNOMEDPNTERC BDNOMEDPN, BDPARENESCODPNTERC BDPARENESCODPN, BDDATANASCDPNTERC "
                          "BDDATANASCDPN, BDCPFDPNTERC BDCPFDPN,  "),
              std::string("     BDCODESOCIAL, NULL as BDTIPOSEXO "), std::string(" FROM ( "), rpa, std::string(" ) ")})
            sql += p + "\r";
    }
    // Closes the outer select opened at the start. Sorting there works on the common names,
    // whichever halves were written.
    sql += ") order by BDCODEMP, BDTER, BDCODCOL, BDCODBENEF ";
    SalvaTextoArquivoProjeto("Outros Sistemas R036DEP.sql", sql);
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1031CadastroDependente(d); }, "R036DEP", sql);
}

// The exchange receives both the beneficiary and the dependant code, together with the name,
// because a row of the full join may have just one of the two codes filled.
std::string TModeloExpOutSisSenior::GetCodigoDependente(TDAOFactory &prDados) {
    return GetTrocaDependente(Int(prDados, "BDCODEMP"), Int(prDados, "BDCODCOL"), Int(prDados, "BDCODBENEF"),
                              Int(prDados, "BDCODDPN"), Txt(prDados, "BDNOMEDPN"));
}

std::string TModeloExpOutSisSenior::GetSexoDpn(TDAOFactory &prDados) {
    // A row whose sex is null is written as "M", so the column does not go out empty for lack of
    // data.
    return prDados.FN("BDTIPOSEXO").IsNull() ? "M" : Txt(prDados, "BDTIPOSEXO");
}

std::string TModeloExpOutSisSenior::GetPensaoJudicial(TDAOFactory &prDados) {
    // Among employees, BDCODBENEF is filled by the join with the beneficiaries, so having a value
    // means that the dependant was matched to an alimony beneficiary. The test is for null and not
    // for zero, so a beneficiary with code 0 would still count.
    return SimNao(!prDados.FN("BDCODBENEF").IsNull());
}

std::string TModeloExpOutSisSenior::GetGrauParentesco(TDAOFactory &prDados) {
    // Null has to be tested before the value is read as a number, because 0 is a valid
    // relationship with its own code, "01". Employee rows do not get here with null, as their
    // select puts -1 in its place.
    if (prDados.FN("BDPARENESCODPN").IsNull())
        return "03";
    const int grau = Int(prDados, "BDPARENESCODPN");
    // Used for relationships that cover more than one Senior code, where picking one would be a
    // guess. It returns "99" and records a message with the company, worker and dependant codes as
    // they are in this system, so that the user can find the record and set the degree by hand.
    // Each call records a message, so the degree should be worked out once per row.
    auto Outros = [&](const char *prPor) {
        Informativo(std::string("Exportando \"Grau de Parentesco\" como \"99 - Outros\" por \"") + prPor +
                    "\" representar mais de uma opção. Empresa " + S(Int(prDados, "BDCODEMP")) + "; Colaborador " +
                    S(Int(prDados, "BDCODCOL")) + "; Dependente " + S(Int(prDados, "BDCODDPN")) + ".");
        return std::string("99");
    };
    // Several relationships may share one Senior code, as 5, 6 and 11 do with "18". Those passed
    // to Outros end as "99" with a message.
    switch (grau) {
    case 0:
        return "01";
    case 1:
        return "02";
    case 2:
        return Outros("Pais, avós ou bisavós");
    case 4:
        return "11";
    case 5:
    case 6:
    case 11:
        return "18";
    case 7:
        return Outros("Pessoa absolutamente incapaz, da qual seja tutor ou curador");
    case 8:
        return "22";
    case 9:
        return "16";
    case 10:
        return Outros("Filho(a) ou enteado(a), universitário(a) ou cursando escola técnica de 2º grau");
    // Relationships not listed above, and the -1 that stands for a missing one, become "99"
    // without a message.
    default:
        return "99";
    }
}

// Titles and values are separate lists of 39 items matched by position, so a change in one needs
// the same change in the other. The empty strings hold the places of columns that this export does
// not fill; removing one would shift everything after it.
std::string TModeloExpOutSisSenior::MontaLinha1031CadastroDependente(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa",
                      "TIPCOL - Tipo Colaborador",
                      "NUMCAD - Cadastro do Empregado",
                      "CODDEP - Código do dependente",
                      "NOMDEP - Nome do Dependente ",
                      "NOMMAE - Nome da Mãe",
                      "GRAPAR - Grau de Parentesco ",
                      "TIPSEX - Tipo de Sexo",
                      "LIMIRF - Limite Dependente IRF",
                      "DATNAS - Data Nascto Dependente",
                      "DATINV - Data do Atestado Invalidez",
                      "NOMCAR - Nome do Cartório",
                      "NUMLIV - Número do Livro ",
                      "NUMREG - Número do Registro ",
                      "NUMFOL - Número da Folha ",
                      "NUMCPF - Número do CPF",
                      "PENJUD - Pensão Judicial ",
                      "DATOBI - Data de Óbito",
                      "NUMCER - Número da Certidão ",
                      "NOMCOM - Nome Completo",
                      "MATNAS - Número da Matrícula da Certidão Nascimento",
                      "MATOBI - Número da Matrícula da Certidão de Óbito",
                      "NASVIV - Declaração de Nascido Vivo",
                      "CARSUS - Cartão Nacional Saúde",
                      "ESTCIV - Estado Civil",
                      "GRAINS - Grau de Instrução",
                      "TIPDEP - Tipo de Dependente eSocial",
                      "LIMSAF - Limite Dependente Sal.Fam.",
                      "DEXCID - Data Expedição da Carteira de Identidade",
                      "ESTCID - Estado Emissor da Carteira de Identidade",
                      "EMICID - Órgão Emissor da Carteira de Identidade",
                      "NUMCID - Número da Carteira de Identidade",
                      "NUMRIC - Registro de Identidade Civil ",
                      "NUMELE - Número do Título de Eleitor",
                      "NUMPIS - Número do PIS/PASEP",
                      "ESTCTP - UF da Carteira de Trabalho",
                      "NUMCTP - Número da Carteira de Trabalho",
                      "SERCTP - Série da Carteira de Trabalho",
                      "DIGCAR - Dígito da Carteira de Trabalho"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    const std::string nome = Txt(d, "BDNOMEDPN");
    const std::string codigo = GetCodigoDependente(d);
    // Kept in a variable because GetGrauParentesco may record a message, which a second call would
    // repeat.
    const std::string grau = GetGrauParentesco(d);
    // A self-employed worker's code is not an employee's: looked up among the employees it would take the
    // type of whoever has the same code.
    constexpr int ContratoTerceiro = 2;
    const std::string tipo = Int(d, "BDTER") == 1 ? GetTipoColaborador(ContratoTerceiro) : GetTipoColaborador(emp, col);
    // The same name goes out twice with different limits: the first 40 characters in NOMDEP and
    // the first 70 in NOMCOM. A name of 55 characters is therefore cut in the first and whole in
    // the second. The CPF is written without punctuation.
    return Linha({S(GetTrocaEmpresa(emp)),
                  tipo,
                  S(col),
                  Zeros(codigo, 2),
                  Primeiros(nome, 40),
                  "",
                  Zeros(grau, 2),
                  GetSexoDpn(d),
                  "",
                  GetDataFormatada(d.FN("BDDATANASCDPN")),
                  "",
                  Txt(d, "BDCARTDPN"),
                  Txt(d, "BDLIVDPN"),
                  Txt(d, "BDREGDPN"),
                  Txt(d, "BDFOLDPN"),
                  Trim(TCNPJ_CPF_CEI_CAEPF_JOV::SemPontuacao(Txt(d, "BDCPFDPN"))),
                  GetPensaoJudicial(d),
                  "",
                  "",
                  Primeiros(nome, 70),
                  Primeiros(Txt(d, "BDMATRICULADPN"), 40),
                  "",
                  "",
                  "",
                  "",
                  "",
                  Zeros(Txt(d, "BDCODESOCIAL"), 2),
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  ""});
}

// File 1032 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1032PeriodoFerias() {
    // One line per employee and acquisition period, though a period may have several vacations.
    // Take one that goes from a balance of 30 to 10 with 20 days of rest, and another from 10 to 0
    // with 10 days. MAX of the opening balance gives 30, MIN of the closing balance gives 0 and
    // SUM of the rest gives 30, which describes the whole period. BDPAGORESC is text, and 'TRUE'
    // sorts after 'FALSE', so MAX gives 'TRUE' as soon as one row comes from a termination.
    std::string sql =
        "select BASE.BDCODEMP, BASE.BDCODCOL, BASE.BDINIPERAQUISFE, MIN(BASE.BDFIMPERAQUISFE) as BDFIMPERAQUISFE, "
        "MIN(BASE.BDSALDOFIMFE) as BDSALDOFIMFE, MAX(BASE.BDSALDOINIFE) as BDSALDOINIFE, MAX(BASE.BDFALTASFE) as "
        "BDFALTASFE, MAX(BASE.BDDIASLICFE) as BDDIASLICFE, MAX(BASE.BDPAGORESC) as BDPAGORESC, SUM(BASE.BDQTDGOZOFE) "
        "as "
        "BDQTDGOZOFE, SUM(BASE.BDQTDABONOFE) as BDQTDABONOFE from (select FER.BDCODEMP, FER.BDCODCOL, "
        "FER.BDINIPERAQUISFE, FER.BDFIMPERAQUISFE, FER.BDSALDOFIMFE, FER.BDSALDOINIFE, FER.BDFALTASFE, "
        "FER.BDDIASLICFE, "
        "FER.BDQTDGOZOFE, FER.BDQTDABONOFE, 'FALSE' as BDPAGORESC from QRH_EMP_TFERIAS FER" +
        GetWhereEmpFun("FER.BDCODEMP", "FER.BDCODCOL", "", "");
    // The names that differ between the two payroll detail tables, so that one piece of SQL text
    // can serve both.
    struct TDetalhe {
        const char *Alias, *Tabela, *Detalhe, *Ref, *Tipo;
    };
    // The normal payroll and the payroll per service taker keep the same kind of detail in tables
    // with different column names. Each turn of the loop adds one union branch for one of them.
    for (const TDetalhe &t : {TDetalhe{"FNVD", "QRHF_EMP_TVERBAFN_DET", "BDDETALHEFND", "BDREFVFND", "BDTIPODETFND"},
                              TDetalhe{"FTVD", "QRHF_EMP_TVERBAFT_DET", "BDDETALHEFTD", "BDREFVFTD", "BDTIPODETFTD"}}) {
        const std::string a = t.Alias, detalhe = a + "." + t.Detalhe, ref = a + "." + t.Ref;
        // The columns follow the order of the vacation branch, since a union pairs them by
        // position. The detail's reference serves both as opening balance and as allowance days,
        // and what a detail does not know is NULL, which MIN, MAX and SUM ignore. The "where
        // (1=1)" gives the conditions added after it something to attach to. The test on the start
        // of the text is essential: the dates are cut at fixed positions, and another text there
        // would not convert to a date.
        sql += " union select " + a + ".BDCODEMP, " + a + ".BDCODCOL, " + InicioDoPeriodo(detalhe) +
               " as BDINIPERAQUISFE, " + FimDoPeriodo(detalhe) + " as BDFIMPERAQUISFE, NULL as BDSALDOFIMFE, " + ref +
               " as BDSALDOINIFE, NULL as BDFALTASFE, NULL as BDDIASLICFE, NULL as BDQTDGOZOFE, " + ref +
               " as BDQTDABONOFE, 'TRUE' as BDPAGORESC from " + t.Tabela + " " + a +
               GetWhereEmpFun(a + ".BDCODEMP", a + ".BDCODCOL", "where (1=1)", "") + " and (" + a + "." + t.Tipo +
               " = 3) and (" + detalhe + " STARTING WITH 'Per. aquisitivo: ')";
    }
    // Grouping by the start of the period, and not by its end, brings together vacations and
    // termination details of the same period even if their end dates differ; MIN then picks the
    // earlier end.
    sql += " ) BASE group by BDCODEMP, BDCODCOL, BDINIPERAQUISFE order by 1,2,3";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1032PeriodoFerias(d); }, "R040PER", sql);
}

// The order of the tests decides the result. A closing balance above zero gives "0", whatever the
// other fields hold. An opening balance above zero with nothing left gives "1", so 30 and 0 give
// "1" while 30 and 10 give "0". The termination flag is read only if neither case applied, and a
// period that fits none of the three returns an empty text.
std::string TModeloExpOutSisSenior::GetSitPeriodo(TDAOFactory &prDados) {
    const Currency saldoFim = Valor(prDados, "BDSALDOFIMFE"), saldoIni = Valor(prDados, "BDSALDOINIFE");
    if (saldoFim > Currency())
        return "0";
    if (saldoIni > Currency() && saldoFim.IsZero())
        return "1";
    if (Verdade(prDados, "BDPAGORESC"))
        return "2";
    return "";
}

std::string TModeloExpOutSisSenior::MontaLinha1032PeriodoFerias(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador ", "NUMCAD - Cadastro do colaborador",
                      "INIPER - Data Início do Período", "FIMPER - Data Fim do Período", "QTDDIR - Dias de Direito",
                      "QTDFAL - Dias de Falta ", "QTDLIR - Dias de Licença Remunerada", "QTDAFA - Dias de Afastamento",
                      "QTDDEB - Dias de Débito", "QTDMIL - Dias de Serviço Militar",
                      "QTDABO - Dias de Abono Pecuniário", "QTDSLD - Dias de Saldo ", "AVOFER - Avos de Férias",
                      "SITPER - Situação do Período"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // The select carries no contract, so the worker type is looked up by company and employee,
    // using the codes of this system and not the exchanged company code. The days of right are the
    // opening balance, the days of debit are the rest taken, and the balance is the closing one.
    // The empty strings keep the places of absence, military service and twelfths.
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col),
                  GetDataFormatada(d.FN("BDINIPERAQUISFE")), GetDataFormatada(d.FN("BDFIMPERAQUISFE")),
                  GetValorFormatado(Valor(d, "BDSALDOINIFE")), GetValorFormatado(Valor(d, "BDFALTASFE")),
                  GetValorFormatado(Valor(d, "BDDIASLICFE")), "", GetValorFormatado(Valor(d, "BDQTDGOZOFE")), "",
                  GetValorFormatado(Valor(d, "BDQTDABONOFE")), GetValorFormatado(Valor(d, "BDSALDOFIMFE")), "",
                  Zeros(GetSitPeriodo(d), 2)});
}

// File 1033 --------------------------------------------------------------------------------------------

namespace {

//! The joins of a termination to the normal payroll of its month and to that payroll's vacation details.
const char *JuncaoRescisaoFN =
    " from QRH_EMP_TRESCISAO RESC inner join QRHF_EMP_TFOLHANORMAL FN on (FN.BDCODEMP = RESC.BDCODEMP) and "
    "(FN.BDCODCOL = RESC.BDCODCOL) and (FN.BDREFFN = RESC.BDREFRESCISAO) inner join QRHF_EMP_TVERBAFN_DET FNVD on "
    "(FNVD.BDCODEMP = FN.BDCODEMP) and (FNVD.BDCODCOL = FN.BDCODCOL) and (FNVD.BDREFFN = FN.BDREFFN)";
//! The same for the payrolls per service taker of the termination month.
const char *JuncaoRescisaoFT =
    " from QRH_EMP_TRESCISAO RESC inner join QRHF_EMP_TFOLHATOMADOR FT on (FT.BDCODEMP = RESC.BDCODEMP) and "
    "(FT.BDCODCOL = RESC.BDCODCOL) and (FT.BDREFTOMADOR = RESC.BDREFRESCISAO) inner join QRHF_EMP_TVERBAFT_DET FTVD "
    "on (FTVD.BDCODEMP = FT.BDCODEMP) and (FTVD.BDCODCOL = FT.BDCODCOL) and (FTVD.BDORDEM = FT.BDORDEM) and "
    "(FTVD.BDREFTOMADOR = FT.BDREFTOMADOR)";
// Picks the detail rows that hold an acquisition period with days to pay. It begins with "and", so
// it must come after a where clause, which is why the queries using it ask GetWhereEmpFun for
// "where (1=1)". The test on the text also protects the date conversion, which relies on fixed
// positions.
const char *DetalhesFN = " and (FNVD.BDTIPODETFND = 3) and (FNVD.BDREFVFND > 0) and (FNVD.BDDETALHEFND STARTING WITH "
                         "'Per. aquisitivo: ')";
// The same conditions for the details of the payrolls per service taker, with the column names of
// that table.
const char *DetalhesFT = " and (FTVD.BDTIPODETFTD = 3) and (FTVD.BDREFVFTD > 0) and (FTVD.BDDETALHEFTD STARTING WITH "
                         "'Per. aquisitivo: ')";

} // namespace

// Joins three sources: the vacations, the periods paid by terminations in the normal payroll, and
// those paid in the payrolls per service taker. For a termination the first day is the termination
// date, and the days paid go out as allowance with no days of rest. An employee may have several
// takers in the month, so the third source is grouped to one row per period. It uses MAX because
// the takers' rows describe the same period: two rows with a reference of 10 give 10, not 20.
// Columns must keep the same order in all the branches.
void TModeloExpOutSisSenior::Exp1033MestreFerias() {
    const std::string sql =
        std::string("select FER.BDCODEMP, FER.BDCODCOL, FER.BDINIPERAQUISFE, ") + InicioDasFerias +
        ", FER.BDCOLETIVASFE, FER.BDCALCA13FE, FER.BDDATAPAGFE, FER.BDQTDGOZOFE, FER.BDQTDABONOFE, FER.BDSALBASEFE "
        "from QRH_EMP_TFERIAS FER" +
        GetWhereEmpFun("FER.BDCODEMP", "FER.BDCODCOL", "", "") + " union select FNVD.BDCODEMP, FNVD.BDCODCOL, " +
        InicioDoPeriodo("FNVD.BDDETALHEFND") +
        " as BDINIPERAQUISFE, RESC.BDDATARESCISAO as BDDATAINI, NULL as BDCOLETIVASFE, NULL as BDCALCA13FE, "
        "BDDATAPAGRESCISAO as BDDATAPAGFE, NULL as BDQTDGOZOFE, FNVD.BDREFVFND as BDQTDABONOFE, FN.BDSALBASEFN as "
        "BDSALBASEFE" +
        JuncaoRescisaoFN + GetWhereEmpFun("RESC.BDCODEMP", "RESC.BDCODCOL", "where (1=1)", "") + DetalhesFN +
        " union select FERRES.BDCODEMP, FERRES.BDCODCOL, FERRES.BDINIPERAQUISFE, FERRES.BDDATAINI, "
        "FERRES.BDCOLETIVASFE, FERRES.BDCALCA13FE, FERRES.BDDATAPAGFE, FERRES.BDQTDGOZOFE, FERRES.BDQTDABONOFE, "
        "FERRES.BDSALBASEFE from (select FTVD.BDCODEMP, FTVD.BDCODCOL, " +
        InicioDoPeriodo("FTVD.BDDETALHEFTD") +
        " as BDINIPERAQUISFE, RESC.BDDATARESCISAO as BDDATAINI, NULL as BDCOLETIVASFE, NULL as BDCALCA13FE, "
        "MAX(RESC.BDDATAPAGRESCISAO) as BDDATAPAGFE, NULL as BDQTDGOZOFE, MAX(FTVD.BDREFVFTD) as BDQTDABONOFE, "
        "MAX(FT.BDSALBASEFT) as BDSALBASEFE" +
        JuncaoRescisaoFT + GetWhereEmpFun("RESC.BDCODEMP", "RESC.BDCODCOL", "where (1=1)", "") + DetalhesFT +
        " group by BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDDATAINI) FERRES order by 1,2,3,4";
    // The order by uses column positions, since the branches of the union take their columns from
    // different tables: company, employee, start of the period and first day.
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1033MestreFerias(d); }, "R040FEM", sql);
}

std::string TModeloExpOutSisSenior::GetTipoFerias(TDAOFactory &prDados) {
    // Rows from terminations bring NULL in this flag, because a collective vacation is a property
    // of the vacation record.
    return Verdade(prDados, "BDCOLETIVASFE") ? "C" : "N";
}
std::string TModeloExpOutSisSenior::GetOpcao13Sal(TDAOFactory &prDados) {
    return SimNao(Verdade(prDados, "BDCALCA13FE"));
}

// The key columns, from company to first day of the vacation, must be written just as in file
// 1034, or the pay items there would not meet their master here.
std::string TModeloExpOutSisSenior::MontaLinha1033MestreFerias(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador ", "NUMCAD - Cadastro do colaborador",
                      "INIPER - Data Início do Período", "INIFER - Data Início das Férias",
                      "TIPFER - N=Normais ou C=Coletivas", "OPC13S - Opção 13° Salário",
                      "DATPAG - Data Pagto do Recibo", "DIAFER - Dias de Férias", "DIAABO - Dias de Abono ",
                      "SALBAS - Salário base"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // The type is searched with the original company code in emp; only the first column receives
    // the exchanged one. For a termination, DIAFER comes from a NULL and DIAABO from the reference
    // of the payroll detail.
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col),
                  GetDataFormatada(d.FN("BDINIPERAQUISFE")), GetDataFormatada(d.FN("BDDATAINI")), GetTipoFerias(d),
                  GetOpcao13Sal(d), GetDataFormatada(d.FN("BDDATAPAGFE")), GetValorFormatado(Valor(d, "BDQTDGOZOFE")),
                  GetValorFormatado(Valor(d, "BDQTDABONOFE")), GetValorFormatado(Valor(d, "BDSALBASEFE"))});
}

// File 1034 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1034EventosFerias() {
    // Pay items of the vacations and of the terminations. The vacation join includes BDCODFE
    // because one acquisition period may have more than one vacation, and without it their items
    // would mix. In a termination, the detail row gives the period and its pay item gives a class
    // group; CondicaoClasses then selects the items of that group in the same payroll, so a detail
    // of class 7.030 brings items of 7.030 and 7.031. With service takers the amounts are summed
    // per item: 100.00 for one taker and 50.00 for another give 150.00. The period and first day
    // are built as in the masters.
    const std::string sql =
        std::string("select FER.BDCODEMP, FER.BDCODCOL, FER.BDINIPERAQUISFE, ") + InicioDasFerias +
        ", FEV.BDCODVER, FEV.BDREFVFE, FEV.BDVALVFE from QRH_EMP_TFERIAS FER inner join QRHF_EMP_TVERBAFE FEV on "
        "(FEV.BDCODEMP = FER.BDCODEMP) and (FEV.BDCODCOL = FER.BDCODCOL) and (FEV.BDINIPERAQUISFE = "
        "FER.BDINIPERAQUISFE) and (FEV.BDCODFE = FER.BDCODFE)" +
        GetWhereEmpFun("FER.BDCODEMP", "FER.BDCODCOL", "", "") + " union select RESC.BDCODEMP, RESC.BDCODCOL, " +
        InicioDoPeriodo("FNVD.BDDETALHEFND") +
        " as BDINIPERAQUISFE, RESC.BDDATARESCISAO as BDDATAINI, FNV.BDCODVER as BDCODVER, FNV.BDREFVFN as BDREFVFE, "
        "FNV.BDVALVFN as BDVALVFE" +
        JuncaoRescisaoFN +
        " inner join QRH_BASE_TVERBAS VER_DET on (VER_DET.BDCODVER = FNVD.BDCODVER) inner join QRHF_EMP_TVERBAFN FNV "
        "on (FNV.BDCODEMP = FN.BDCODEMP) and (FNV.BDCODCOL = FN.BDCODCOL) and (FNV.BDREFFN = FN.BDREFFN) inner join "
        "QRH_BASE_TVERBAS VER on (VER.BDCODVER = FNV.BDCODVER) and" +
        CondicaoClasses + GetWhereEmpFun("RESC.BDCODEMP", "RESC.BDCODCOL", "where (1=1)", "") + DetalhesFN +
        " union select FERRES.BDCODEMP, FERRES.BDCODCOL, FERRES.BDINIPERAQUISFE, FERRES.BDDATAINI, FERRES.BDCODVER, "
        "FERRES.BDREFVFE, FERRES.BDVALVFE from (select RESC.BDCODEMP, RESC.BDCODCOL, " +
        InicioDoPeriodo("FTVD.BDDETALHEFTD") +
        " as BDINIPERAQUISFE, RESC.BDDATARESCISAO as BDDATAINI, FTV.BDCODVER as BDCODVER, SUM(FTV.BDREFVFT) as "
        "BDREFVFE, SUM(FTV.BDVALVFT) as BDVALVFE" +
        JuncaoRescisaoFT +
        " inner join QRH_BASE_TVERBAS VER_DET on (VER_DET.BDCODVER = FTVD.BDCODVER) inner join QRHF_EMP_TVERBATOMADOR "
        "FTV on (FTV.BDCODEMP = FT.BDCODEMP) and (FTV.BDCODCOL = FT.BDCODCOL) and (FTV.BDORDEM = FT.BDORDEM) and "
        "(FTV.BDREFTOMADOR = FT.BDREFTOMADOR) inner join QRH_BASE_TVERBAS VER on (VER.BDCODVER = FTV.BDCODVER) and" +
        CondicaoClasses + GetWhereEmpFun("RESC.BDCODEMP", "RESC.BDCODCOL", "where (1=1)", "") + DetalhesFT +
        " group by BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDDATAINI, BDCODVER) FERRES order by 1,2,3,4";
    // The rows arrive sorted by company, employee, period and first day, so the items of one
    // vacation come together.
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1034EventosFerias(d); }, "R040FEV", sql);
}

std::string TModeloExpOutSisSenior::GetCodigoEvento(TDAOFactory &prDados) {
    // The pay item code of this system is exchanged for the Senior one here, and the row builder
    // then fits it to the width of its column.
    return GetTrocaEvento(Int(prDados, "BDCODVER"));
}

// Titles for a null pointer, values for a row: nine of each, matched by position.
std::string TModeloExpOutSisSenior::MontaLinha1034EventosFerias(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo do Colaborador", "NUMCAD - Cadastro do Empregado ",
                      "INIPER - Data Início do Período", "INIFER - Data Início das Férias",
                      "TABEVE - Código da Tabela de Eventos", "CODEVE - Código do Evento ",
                      "REFEVE - Referência do Evento", "VALEVE - Valor do Evento"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // The event code is filled with zeros on the left up to four characters, so "35" goes out as
    // "0035". It belongs with the event table written just before it, in three digits: Senior
    // needs both to identify an event. Reference and value come from the same select columns
    // whether the row is a vacation or a termination, as the branches rename theirs to BDREFVFE
    // and BDVALVFE.
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col),
                  GetDataFormatada(d.FN("BDINIPERAQUISFE")), GetDataFormatada(d.FN("BDDATAINI")),
                  Zeros(GetTrocaTabelaEvento(), 3), TString_JOV::GetPreencheEsquerda(GetCodigoEvento(d), 4, '0'),
                  GetValorFormatado(Valor(d, "BDREFVFE")), GetValorFormatado(Valor(d, "BDVALVFE"))});
}

} // namespace folha
