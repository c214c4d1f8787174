// Senior files 1036 to 1038: the master of each termination, the master of each complementary payroll of a
// termination month, and the pay items of both, in Senior's cause and notice codes.
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"

namespace folha {

using namespace senior;

namespace {

std::string S(int n) { return std::to_string(n); }

//! The net of a complementary payroll of the termination month: its earnings less its deductions, each pay
//! item under its latest register version.
std::string LiquidoComplementar() {
    // Gives a subselect as text, correlated to the alias RESC, so it works only inside a query
    // that names the termination RESC. The MAX on BDREFVER leaves one register version per pay
    // item; without it an item of 100 with three versions would count as 300. It also means that
    // the latest version decides whether the item is an earning or a deduction. COALESCE turns an
    // empty sum into 0, since a null on either side would make the whole net null.
    auto soma = [](int prTipo) {
        return "(select COALESCE(SUM(BDVALVFC), 0) from QRHF_EMP_TVERBAFC FCV inner join QRH_BASE_TVERBAS_REF V on "
               "(V.BDCODVER = FCV.BDCODVER) and (V.BDTIPOCODVER = " +
               S(prTipo) +
               ") and (V.BDREFVER = (select MAX(BDREFVER) from QRH_BASE_TVERBAS_REF V2 where (V2.BDCODVER = "
               "V.BDCODVER))) where (FCV.BDCODEMP = RESC.BDCODEMP) and (FCV.BDCODCOL = RESC.BDCODCOL) and (FCV.BDREFFN "
               "= RESC.BDREFRESCISAO))";
    };
    // Type 0 is added and type 1 taken off: earnings of 500 and no deductions give 500 - 0 = 500.
    // The closing space is needed because the caller appends "from" directly.
    return "(" + soma(0) + " - " + soma(1) + ") as BDVALVFC ";
}

//! The notice of the termination itself (indemnified, worked, discounted, waived, none) as the termination
//! kinds keep it, in the order of `TAvPResc`. The kind's own column holds a flag here, which would read as
//! "indemnified" for every termination.
const char *AvisoDaRescisao = "COALESCE(RP.BDTIPOAVISOPREVIO, 4) as BDAVPREPRES";
// AvisoDaRescisao reads a column of RP, so a query that selects it must also add this join, and
// must name the termination RESC. The join is a left one: a termination with no row here stays in
// the result, and the COALESCE gives it 4, the last of the kinds listed above.
const char *JuncaoAvisoDaRescisao = " left outer join QRH_EMP_TRESCISAO_PREP RP on (RP.BDCODEMP = RESC.BDCODEMP) and "
                                    "(RP.BDCODCOL = RESC.BDCODCOL)";

} // namespace

// File 1036 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1036MestreRescisao() {
    // The left joins keep a termination even when no payroll is found for its month. The salary
    // and net come from FN, or from FT where FN has none. FT is summed up beforehand because that
    // table can hold several rows per employee and month, and joining them directly would repeat
    // the termination. Two rows with nets of 1000 and 500 and a salary of 2000 in both give one
    // row with a net of 1500 and a salary of 2000. The employee filter stands in the inner select
    // as well, so only the wanted rows are summed.
    const std::string sql =
        "select RESC.BDCODEMP, RESC.BDCODCOL, RESC.BDDATARESCISAO, RESC.BDDATAAVPREVIO, RESC.BDDATAPAGRESCISAO, "
        "RESC.BDDIASINDENIZADOS, RESC.BDDIASTRABALHADOS, RESC.BDREPOSICAOVAGA, RESC.BDSALDOFGTS, RESC.BDNRCERTOBITO, "
        "RESC.BDCHAVEINDENTIFICACAO, RESC.BDDISPAVPREVRESC, RESC.BDNOVOEMPRESC, PREP.BDTIPOMOV, PREP.BDCODMRAIS, "
        "PREP.BDCODMOTESRESC, PREP.BDCODSAQUE, PREP.BDINIPRES, " +
        std::string(AvisoDaRescisao) +
        ", COALESCE(FN.BDSALBASEFN, FT.BDSALBASEFT) as BDSALBASE, COALESCE(FN.BDLIQUIDO, FT.BDLIQUIDO) as BDLIQUIDO "
        "from QRH_EMP_TRESCISAO RESC left outer join QRH_BASE_TPREPRESC PREP on (PREP.BDCODPRES = RESC.BDCODPRES)" +
        JuncaoAvisoDaRescisao +
        " left outer join "
        "QRHF_EMP_TFOLHANORMAL FN on (FN.BDCODEMP = RESC.BDCODEMP) and (FN.BDCODCOL = RESC.BDCODCOL) and (FN.BDREFFN = "
        "RESC.BDREFRESCISAO) left outer join (select BDCODEMP, BDCODCOL, BDREFTOMADOR, MAX(BDSALBASEFT) as "
        "BDSALBASEFT, SUM(BDLIQUIDO) as BDLIQUIDO from QRHF_EMP_TFOLHATOMADOR" +
        GetWhereEmpFun("BDCODEMP", "BDCODCOL", "", "") +
        " group by BDCODEMP, BDCODCOL, BDREFTOMADOR) FT on (FT.BDCODEMP = RESC.BDCODEMP) and (FT.BDCODCOL = "
        "RESC.BDCODCOL) and (FT.BDREFTOMADOR = RESC.BDREFRESCISAO)" +
        GetWhereEmpFun("RESC.BDCODEMP", "RESC.BDCODCOL", "", "") + " order by RESC.BDCODEMP, RESC.BDCODCOL";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1036MestreRescisao(d); }, "R042RCM", sql);
}

// Hands the fields of the termination and its kind to GetCausaDemissao, which answers with an
// empty string when no rule fits. The line is then still written, under cause 99, and a warning
// names the company and employee so that the user can correct it.
std::string TModeloExpOutSisSenior::GetCausaDem(TDAOFactory &prDados) {
    const std::string causa =
        GetCausaDemissao(Int(prDados, "BDTIPOMOV"), Int(prDados, "BDCODSAQUE"), Int(prDados, "BDCODMOTESRESC"),
                         Int(prDados, "BDCODMRAIS"), static_cast<TIniPResc>(Int(prDados, "BDINIPRES")));
    if (!causa.empty())
        return causa;
    // The text tells the user which code was written, so it must change together with the value
    // returned below.
    Atencao("Não foi possível identificar a \"Causa Demissão\", exportando como \"99 - Migração\". Empresa " +
            S(Int(prDados, "BDCODEMP")) + "; Colaborador " + S(Int(prDados, "BDCODCOL")) + ".");
    return "99";
}

// Files 1036 and 1037 both use this, so both queries must select these four columns. The cast
// relies on BDAVPREPRES holding the position of the kind in TAvPResc, which is why the COALESCE in
// AvisoDaRescisao gives a number from that order.
std::string TModeloExpOutSisSenior::GetAvisoPrevio(TDAOFactory &prDados) {
    return GetTipoAvisoPrevio(Int(prDados, "BDDIASTRABALHADOS"), static_cast<TAvPResc>(Int(prDados, "BDAVPREPRES")),
                              Verdade(prDados, "BDDISPAVPREVRESC"), Verdade(prDados, "BDNOVOEMPRESC"));
}

// The first 30 indemnified days go here and the rest to GetDiasAvisoIndenizadoAcresc, both from
// the same column. With 42 days this field gets 30 and the other gets 12.
std::string TModeloExpOutSisSenior::GetDiasAvisoIndenizado(TDAOFactory &prDados) {
    return GetDiasAvisoInd(Int(prDados, "BDDIASINDENIZADOS"));
}
std::string TModeloExpOutSisSenior::GetDiasAvisoIndenizadoAcresc(TDAOFactory &prDados) {
    return GetDiasAvisoIndAcresc(Int(prDados, "BDDIASINDENIZADOS"));
}
std::string TModeloExpOutSisSenior::GetReposicaoVaga(TDAOFactory &prDados) {
    return SimNao(Verdade(prDados, "BDREPOSICAOVAGA"));
}

// A null argument gives the headings; a row always gives a line, since a cause that is not found
// becomes 99 instead of dropping the termination.
std::string TModeloExpOutSisSenior::MontaLinha1036MestreRescisao(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa",
                      "TIPCOL - Tipo do Colaborador",
                      "NUMCAD - Cadastro Empregado",
                      "DATDEM - Data da Demissão",
                      "CAUDEM - Causa Demissão",
                      "DATAVI - Data do Aviso Prévio ",
                      "DATPAG - Data Pagto da Rescisão",
                      "QTDIND - Dias Aviso Indenizado",
                      "QTDREA - Dias Aviso Reavido",
                      "QTDSSL - Dias de Saldo de Salários",
                      "QTDFCA - Dias Fim Contrato Antecipado ",
                      "SALFAV - Salário do Final do Aviso",
                      "SLDFGT - Saldo Anterior do FGTS",
                      "COMRES - Comentário da Rescisão",
                      "REPVAG - Reposição de Vaga",
                      "SALBAS - Salário Base",
                      "AVIPRE - Aviso Prévio",
                      "JORSEM - Cumpriu Jornada Semana",
                      "SABCOM - Sábado Compensado Semana Rescisão",
                      "QTDIAC - Dias Aviso Indenizado/Acréscimo",
                      "QTDRAC - Dias Aviso Reavido/Acréscimo ",
                      "TERQUI - Termo de Quitação do TRCT",
                      "ATEOBI - Atestado Óbito",
                      "PROTRA - Processo Trabalhista"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // Fetched once and kept, because each call for an unknown cause issues another warning.
    const std::string causa = GetCausaDem(d);
    // Values and headings are matched by position only, twenty-four in each list. The empty
    // strings hold the places of QTDREA, QTDFCA, COMRES and QTDRAC; removing one would shift every
    // later value under the wrong heading. BDDIASTRABALHADOS is used twice, for QTDSSL and, inside
    // GetAvisoPrevio, for the notice code.
    return Linha({S(GetTrocaEmpresa(emp)),
                  GetTipoColaborador(emp, col),
                  S(col),
                  GetDataFormatada(d.FN("BDDATARESCISAO")),
                  Zeros(causa, 2),
                  GetDataFormatada(d.FN("BDDATAAVPREVIO")),
                  GetDataFormatada(d.FN("BDDATAPAGRESCISAO")),
                  Zeros(GetDiasAvisoIndenizado(d), 3),
                  "",
                  Zeros(Int(d, "BDDIASTRABALHADOS"), 3),
                  "",
                  GetValorFormatado(Valor(d, "BDLIQUIDO")),
                  GetValorFormatado(Valor(d, "BDSALDOFGTS")),
                  "",
                  GetReposicaoVaga(d),
                  GetValorFormatado(Valor(d, "BDSALBASE")),
                  Zeros(GetAvisoPrevio(d), 1),
                  Zeros(GetCumpriuJornadaSem(), 1),
                  Zeros(GetSabadoCompensado(), 1),
                  Zeros(GetDiasAvisoIndenizadoAcresc(d), 3),
                  "",
                  Zeros(GetTipoTermoQuitacao(), 1),
                  Txt(d, "BDNRCERTOBITO"),
                  Txt(d, "BDCHAVEINDENTIFICACAO")});
}

// File 1037 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1037MestreRescisaoCompl() {
    // The inner join with FC limits the file to terminations that have a complementary payroll in
    // the termination's month, with one row for each such payroll. BDREFFN and BDCODTIPOFC are
    // there for the helpers below, which read them by name.
    const std::string sql =
        "select RESC.BDCODEMP, RESC.BDCODCOL, RESC.BDDIASINDENIZADOS, RESC.BDDIASTRABALHADOS, RESC.BDSALDOFGTS, "
        "RESC.BDDISPAVPREVRESC, RESC.BDNOVOEMPRESC, FC.BDREFFN, FC.BDDATAPAGFC, FC.BDSALBASEFC, FC.BDCODTIPOFC, " +
        std::string(AvisoDaRescisao) + ", " + LiquidoComplementar() +
        "from QRH_EMP_TRESCISAO RESC inner join QRHF_EMP_TFOLHACOMP FC on (FC.BDCODEMP = RESC.BDCODEMP) and "
        "(FC.BDCODCOL = RESC.BDCODCOL) and (FC.BDREFFN = RESC.BDREFRESCISAO) left outer join QRH_BASE_TPREPRESC PREP "
        "on (PREP.BDCODPRES = RESC.BDCODPRES)" +
        JuncaoAvisoDaRescisao + GetWhereEmpFun("RESC.BDCODEMP", "RESC.BDCODCOL", "", "") +
        " order by RESC.BDCODEMP, RESC.BDCODCOL";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1037MestreRescisaoCompl(d); }, "R042RCS", sql);
}

// Finds the calculation from company, payroll reference and employee, in that order. The employee
// comes last here, and since all three are integers the compiler would not notice a swap.
std::string TModeloExpOutSisSenior::GetIntegrarRescisao(TDAOFactory &prDados) {
    return GetTrocaCalculoFN(Int(prDados, "BDCODEMP"), Int(prDados, "BDREFFN"), Int(prDados, "BDCODCOL"));
}

// Type 5 leaves the date blank; every other type, including those with no reason code in
// GetMotivoComplementar, gets the payment date.
std::string TModeloExpOutSisSenior::GetHomologacaoDissidio(TDAOFactory &prDados) {
    if (Int(prDados, "BDCODTIPOFC") == 5)
        return "";
    return GetDataFormatada(prDados.FN("BDDATAPAGFC"));
}

// Works side by side with GetHomologacaoDissidio on the same type. Type 3 gives D with a date,
// type 5 gives E without one, and a type not listed gives a date with an empty reason.
std::string TModeloExpOutSisSenior::GetMotivoComplementar(TDAOFactory &prDados) {
    switch (Int(prDados, "BDCODTIPOFC")) {
    case 5:
        return "E";
    case 1:
        return "C";
    case 3:
        return "D";
    default:
        return "";
    }
}

// Gives the headings for a null argument, and otherwise one line per complementary payroll, built
// with the same notice helpers as file 1036.
std::string TModeloExpOutSisSenior::MontaLinha1037MestreRescisaoCompl(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo do Colaborador", "NUMCAD - Cadastro do colaborador ",
                      "DATPAG - Data de Pagamento", "QTDIND - Dias Aviso Indenizado", "QTDREA - Dias Aviso Reavido",
                      "QTDSSL - Dias Saldo de Salários", "QTDFCA - Dias Fim Contrato Antecipado ",
                      "SALFAV - Salário do Final do Aviso", "SLDFGT - Saldo Anterior FGTS",
                      "DISCOL - Homologação Dissídio Coletivo", "TEMDIS - Motivo Complementar", "SALBAS - Salário Base",
                      "CALRCS - Integrar Rescisão", "AVIPRE - Aviso Prévio", "QTDIAC - Dias Aviso Indenizado/Acréscimo",
                      "QTDRAC - Dias Aviso Reavido/Acréscimo ", "TERQUI - Termo de Quitação do TRCT"});
    TDAOFactory &d = *prDados;
    const std::string calculo = GetIntegrarRescisao(d);
    // The calculation is looked up first because a row without one is left out, and here no
    // warning is given.
    if (calculo.empty())
        return "";
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // Eighteen values in the order of the headings. The empty strings keep the places of QTDREA,
    // QTDFCA and QTDRAC.
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col), GetDataFormatada(d.FN("BDDATAPAGFC")),
                  Zeros(GetDiasAvisoIndenizado(d), 3), "", Zeros(Int(d, "BDDIASTRABALHADOS"), 3), "",
                  GetValorFormatado(Valor(d, "BDVALVFC")), GetValorFormatado(Valor(d, "BDSALDOFGTS")),
                  GetHomologacaoDissidio(d), GetMotivoComplementar(d), GetValorFormatado(Valor(d, "BDSALBASEFC")),
                  Zeros(calculo, 4), Zeros(GetAvisoPrevio(d), 1), Zeros(GetDiasAvisoIndenizadoAcresc(d), 3), "",
                  Zeros(GetTipoTermoQuitacao(), 1)});
}

// File 1038 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1038EventosRescisao() {
    // One text serves all three branches of the query, so each of them must call the termination
    // RESC.
    const std::string filtro = GetWhereEmpFun("RESC.BDCODEMP", "RESC.BDCODCOL", "", "");
    // Joins the items of the normal payroll, of the payroll in FT and of the complementary ones
    // under the same column names, so that one line builder can write them all. The FT items are
    // summed per item and payment date: 100 and 50 of one item in two rows give a single 150.
    // Their filter must stay in the inner select, as RESC is not visible outside it. The
    // complementary branch makes its date from the digits of BDREFFC, month first: 20240315
    // becomes 03/15/2024. The order by position means company, employee, payment date and item.
    const std::string sql =
        "select RESC.BDCODEMP, RESC.BDCODCOL, FN.BDDATAPGTOFN as BDDATAPAG, FNV.BDCODVER, FNV.BDREFVFN as BDREFV, "
        "FNV.BDVALVFN as BDVALV from QRH_EMP_TRESCISAO RESC inner join QRHF_EMP_TFOLHANORMAL FN on (FN.BDCODEMP = "
        "RESC.BDCODEMP) and (FN.BDCODCOL = RESC.BDCODCOL) and (FN.BDREFFN = RESC.BDREFRESCISAO) inner join "
        "QRHF_EMP_TVERBAFN FNV on (FNV.BDCODEMP = FN.BDCODEMP) and (FNV.BDCODCOL = FN.BDCODCOL) and (FNV.BDREFFN = "
        "FN.BDREFFN)" +
        filtro +
        " union all select RESFT.BDCODEMP, RESFT.BDCODCOL, RESFT.BDDATAPAG, RESFT.BDCODVER, RESFT.BDREFV, RESFT.BDVALV "
        "from (select RESC.BDCODEMP, RESC.BDCODCOL, FT.BDDATAPGTOFT as BDDATAPAG, FTV.BDCODVER, SUM(FTV.BDREFVFT) as "
        "BDREFV, SUM(FTV.BDVALVFT) as BDVALV from QRH_EMP_TRESCISAO RESC inner join QRHF_EMP_TFOLHATOMADOR FT on "
        "(FT.BDCODEMP = RESC.BDCODEMP) and (FT.BDCODCOL = RESC.BDCODCOL) and (FT.BDREFTOMADOR = RESC.BDREFRESCISAO) "
        "inner join QRHF_EMP_TVERBATOMADOR FTV on (FTV.BDCODEMP = FT.BDCODEMP) and (FTV.BDCODCOL = FT.BDCODCOL) and "
        "(FTV.BDREFTOMADOR = FT.BDREFTOMADOR) and (FTV.BDORDEM = FT.BDORDEM)" +
        filtro +
        " group by BDCODEMP, BDCODCOL, BDDATAPAG, BDCODVER) RESFT union all select RESC.BDCODEMP, RESC.BDCODCOL, "
        "CAST(SUBSTRING(FCV.BDREFFC FROM 5 FOR 2)||'/'||SUBSTRING(FCV.BDREFFC FROM 7 FOR "
        "2)||'/'||SUBSTRING(FCV.BDREFFC "
        "FROM 1 FOR 4) as DATE) as BDDATAPAG, FCV.BDCODVER, FCV.BDREFVFC as BDREFV, FCV.BDVALVFC as BDVALV from "
        "QRH_EMP_TRESCISAO RESC inner join QRHF_EMP_TVERBAFC FCV on (FCV.BDCODEMP = RESC.BDCODEMP) and (FCV.BDCODCOL = "
        "RESC.BDCODCOL) and (FCV.BDREFFN = RESC.BDREFRESCISAO)" +
        filtro + " order by 1, 2, 3, 4";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1038EventosRescisao(d); }, "R042RCV", sql);
}

// Serves the rows of all three branches alike, as they share their column names, and drops none of
// them.
std::string TModeloExpOutSisSenior::MontaLinha1038EventosRescisao(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP -  Código da Empresa", "TIPCOL -  Tipo do Colaborador ",
                      "NUMCAD -  Cadastro do colaborador", "DATPAG -  Data de Pagamento",
                      "TABEVE -  Código da Tabela de Eventos ", "CODEVE -  Código do Evento",
                      "REFEVE -  Referência do Evento", "VALEVE -  Valor do Evento"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // The item code is filled with zeros on the left to four places, so 35 goes out as 0035.
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col), GetDataFormatada(d.FN("BDDATAPAG")),
                  Zeros(GetTrocaTabelaEvento(), 3), TString_JOV::GetPreencheEsquerda(GetCodigoEvento(d), 4, '0'),
                  GetValorFormatado(Valor(d, "BDREFV")), GetValorFormatado(Valor(d, "BDVALV"))});
}

} // namespace folha
