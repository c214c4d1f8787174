// Senior file 1014 (R038AFA): the periods away from work, from leave situations, terminations,
// vacations and absences, in Senior's leave-situation codes.
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

using namespace senior;

namespace {
// Builds and writes the file of periods away from work. One statement joins four sources (leave
// situations, terminations, vacations, absences) into a common column list, and ExpPadrao passes
// its rows one at a time to the line builder, which returns the headings when it gets no row. The
// statement already settles the situation code and cuts periods that run into a termination. The
// builder adds the company translation and the termination cause, and puts an entry in the run's
// list whenever it has to substitute a value.
std::string S(int n) { return std::to_string(n); }
// Senior's leave situations of the sources.
constexpr int SitRescisao = 7, SitFeriasColetivas = 12, SitFerias = 2, SitFalta = 15;
} // namespace

// The four selects are joined by position, so each must give the same 15 columns in the same
// order, with NULL where a source has nothing. A column added to one has to be added to all four;
// the names the line builder reads come from the first.
void TModeloExpOutSisSenior::Exp1014HistoricoAfastamento() {
    // A leave without its own start date uses the SEFIP start. The termination join matches only
    // when the leave ends on or after the termination date, and the end then becomes the day
    // before it: a leave to 20 March with a termination on 10 March ends on 9 March.
    std::string sql =
        "select SIT.BDCODEMP, SIT.BDCODCOL, coalesce(SIT.BDDATAINISIT, SIT.BDDATAINISEFIP)  as BDDATAINISIT, CASE WHEN "
        "(RESC.BDCODEMP is NOT NULL) THEN DATEADD(-1 day to RESC.BDDATARESCISAO) ELSE SIT.BDDATAFIMSIT END as "
        "BDDATAFIMSIT, SIT.BDDIASSIT, SIT.BDOBSERVACAO, DOE.BDCODTCID, MED.BDNOMMED, PREP.BDCODMRAISSIT as BDCODMRAIS, "
        "NULL as BDTIPOMOV, NULL as BDCODMOTESRESC, NULL as BDCODSAQUE, NULL as BDINIPRES, CASE WHEN (PREP.BDGRUPOSIT "
        "= ";
    // Pairs of BDGRUPOSIT and Senior situation code: groups 6 and 1 both become 3, group 0 becomes
    // 6. Groups 0 to 11 are covered; another group yields NULL, which the line builder turns into
    // 27.
    static const int grupos[][2] = {{6, 3},  {1, 3},   {2, 4},  {3, 5},  {0, 6},  {7, 8},
                                    {8, 14}, {10, 22}, {5, 23}, {4, 24}, {9, 26}, {11, 27}};
    bool primeiro = true;
    for (const auto &g : grupos) {
        // The text before the loop already ends in an opened WHEN, so the first pair must not add
        // another one.
        if (!primeiro)
            sql += " WHEN (PREP.BDGRUPOSIT = ";
        sql += S(g[0]) + ") THEN " + S(g[1]);
        primeiro = false;
    }
    // BDDATAFIMSITREAL keeps the uncut end date beside the possibly cut one; the line builder
    // compares the two.
    sql += std::string(" ELSE NULL") + " END as BDCODSITUACAO," + " SIT.BDDATAFIMSIT as BDDATAFIMSITREAL" +
           " from QRH_EMP_TSITCOL SIT" + " left outer join QRH_BASE_TDOENCAS DOE on (DOE.BDCODDOE = SIT.BDCODDOE)" +
           " left outer join QRH_BASE_TMEDICOS MED on (MED.BDCODMED = SIT.BDCODMED)" +
           " left outer join QRH_BASE_TPREPSIT PREP on (PREP.BDCODSIT = SIT.BDCODSIT)" +
           " left outer join QRH_EMP_TRESCISAO RESC on (SIT.BDCODEMP = RESC.BDCODEMP) and (SIT.BDCODCOL = "
           "RESC.BDCODCOL) and (SIT.BDDATAFIMSIT >= RESC.BDDATARESCISAO)" +
           GetWhereEmpFun("SIT.BDCODEMP", "SIT.BDCODCOL", "", "");
    // A termination opens a period with no end, under situation 7. This is the one source that
    // fills the columns from which the cause of dismissal is worked out.
    sql += std::string(" union all") + " select RESC.BDCODEMP, RESC.BDCODCOL," +
           " RESC.BDDATARESCISAO as BDDATAINISIT," + " NULL as BDDATAFIMSIT," +
           " NULL as BDDIASSIT, NULL as BDOBSERVACAO," + " NULL as BDCODTCID," + " NULL as BDNOMMED," +
           " PREP.BDCODMRAIS," + " PREP.BDTIPOMOV, PREP.BDCODMOTESRESC, PREP.BDCODSAQUE, PREP.BDINIPRES," + " " +
           S(SitRescisao) + " as BDCODSITUACAO," + " NULL as BDDATAFIMSITREAL" + " from QRH_EMP_TRESCISAO RESC" +
           " left outer join QRH_BASE_TPREPRESC PREP on (PREP.BDCODPRES = RESC.BDCODPRES)" +
           GetWhereEmpFun("RESC.BDCODEMP", "RESC.BDCODCOL", "", "");
    // Vacations are cut at a termination like leaves. One that also has a row among the collective
    // vacations, matched down to the acquisition period and BDCODFE, goes as 12 instead of 2, and
    // periods with no days taken are left out. The where default is needed because a further
    // condition is appended with "and".
    sql += std::string(" union all") + " select FER.BDCODEMP, FER.BDCODCOL," + " FER.BDINIPERGOZOFE as BDDATAINISIT," +
           " CASE" + " WHEN (RESC.BDCODEMP is NOT NULL) THEN DATEADD(-1 day to RESC.BDDATARESCISAO)" +
           " ELSE FER.BDFIMPERGOZOFE" + " END as BDDATAFIMSIT," +
           " CAST(FER.BDQTDGOZOFE as INTEGER) as BDDIASSIT, NULL as BDOBSERVACAO," + " NULL as BDCODTCID," +
           " NULL as BDNOMMED," + " NULL as BDCODMRAIS," +
           " NULL as BDTIPOMOV, NULL as BDCODMOTESRESC, NULL as BDCODSAQUE, NULL as BDINIPRES," + " CASE" +
           " WHEN (FERCOL.BDCODEMP is NOT NULL) THEN " + S(SitFeriasColetivas) + " ELSE " + S(SitFerias) +
           " END as BDCODSITUACAO," + " FER.BDFIMPERGOZOFE as BDDATAFIMSITREAL" + " from QRH_EMP_TFERIAS FER" +
           " left outer join QRH_EMP_TFERIAS_COLETIVAS FERCOL on (FERCOL.BDCODEMP = FER.BDCODEMP) and (FERCOL.BDCODCOL "
           "= FER.BDCODCOL) and (FERCOL.BDINIPERAQUISFE = FER.BDINIPERAQUISFE) and (FERCOL.BDCODFE = FER.BDCODFE)" +
           " left outer join QRH_EMP_TRESCISAO RESC on (FER.BDCODEMP = RESC.BDCODEMP) and (FER.BDCODCOL = "
           "RESC.BDCODCOL) and (FER.BDFIMPERGOZOFE >= RESC.BDDATARESCISAO)" +
           GetWhereEmpFun("FER.BDCODEMP", "FER.BDCODCOL", "where (1=1)", "") + " and (FER.BDQTDGOZOFE > 0)";
    // An absence is taken only when its day lies outside the leaves and vacations and before any
    // termination of the same employee, so a day those sources report is not sent again as
    // situation 15. The end counts the first day: 3 in BDHORASFAL from 10 March gives 12 March,
    // and null counts as 1.
    sql += std::string(" union all") + " select FAL.BDCODEMP, FAL.BDCODCOL," + " FAL.BDDATAFAL as BDDATAINISIT," +
           " DATEADD(day, COALESCE(FAL.BDHORASFAL,1)-1, FAL.BDDATAFAL) as BDDATAFIMSIT," + " CASE" +
           " WHEN (FAL.BDTIPOFAL = " + S(0) + ") THEN CAST(FAL.BDHORASFAL as INTEGER)" + " ELSE 0" +
           " END as BDDIASSIT, NULL as BDOBSERVACAO," + " NULL as BDCODTCID," + " NULL as BDNOMMED," +
           " NULL as BDCODMRAIS," +
           " NULL as BDTIPOMOV, NULL as BDCODMOTESRESC, NULL as BDCODSAQUE, NULL as BDINIPRES," + " " + S(SitFalta) +
           " as BDCODSITUACAO," + " DATEADD(day, COALESCE(FAL.BDHORASFAL,1)-1, FAL.BDDATAFAL) as BDDATAFIMSITREAL" +
           " from QRH_EMP_TFALTAS_ITENS FAL" + GetWhereEmpFun("FAL.BDCODEMP", "FAL.BDCODCOL", "where (1=1)", "") +
           " and (FAL.BDTIPODESCFAL = " + S(0) + ")" + " and (not EXISTS(select SIT.BDCODEMP" +
           " from QRH_EMP_TSITCOL SIT" + " where (FAL.BDCODEMP = SIT.BDCODEMP)" + " and (FAL.BDCODCOL = SIT.BDCODCOL)" +
           " and (FAL.BDDATAFAL between SIT.BDDATAINISEFIP and SIT.BDDATAFIMSIT)" + "))" +
           " and (not EXISTS(select FER.BDCODEMP" + " from QRH_EMP_TFERIAS FER" +
           " where (FAL.BDCODEMP = FER.BDCODEMP)" + " and (FAL.BDCODCOL = FER.BDCODCOL)" +
           " and (FAL.BDDATAFAL between FER.BDINIPERGOZOFE and FER.BDFIMPERGOZOFE)" + "))" +
           " and (not EXISTS(select RESC.BDCODEMP" + " from QRH_EMP_TRESCISAO RESC" +
           " where (FAL.BDCODEMP = RESC.BDCODEMP)" + " and (FAL.BDCODCOL = RESC.BDCODCOL)" +
           " and (FAL.BDDATAFAL >= RESC.BDDATARESCISAO)" + "))";
    // Positions stand for company, employee and start date, which puts the four sources in one
    // time line per employee.
    sql += " order by 1, 2, 3";
    // Saved before the query runs, so the statement's text is there to read even when the query
    // fails.
    SalvaTextoArquivoProjeto("Outros Sistemas R038AFA.sql", sql);
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1014HistoricoAfastamento(d); }, "R038AFA", sql);
}

std::string TModeloExpOutSisSenior::MontaLinha1014HistoricoAfastamento(TDAOFactory *prDados) {
    if (!prDados)
        return Linha(
            {"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador ", "NUMCAD - Cadastro Colaborador",
             "DATAFA - Data do Afastamento", "HORAFA - Hora do Afastamento", "DATTER - Data do Término do Afastamento",
             "HORTER - Hora do Término do Afastamento", "PRVTER - Data Término Previsto",
             "SITAFA - Situação de Afastamento", "CAUDEM - Causa Demissão do Colaborador", "DIAJUS - Dias Justificados",
             "OBSAFA - Observação do Afastamento", "CODDOE - Classificação Internacional de Doenças",
             "NOMATE - Nome do Atendente", "ORGCLA - Órgão de Classe", "REGCON - Registro no Conselho Profissional",
             "ESTCON - UF do Conselho Profissional", "MOTRAI - Motivo Afastamento Rais"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // Start date for the notices only; the file's own column is formatted separately below.
    const std::string inicio = d.FN("BDDATAINISIT").IsNull()
                                   ? std::string()
                                   : GetParseToStr(d.FN("BDDATAINISIT").AsDateTime(), TTypeFormatoData::DDMMYYYY_SEP);
    const std::string fim = GetDataFormatada(d.FN("BDDATAFIMSIT"));
    const std::string fimReal = GetDataFormatada(d.FN("BDDATAFIMSITREAL"));
    // Only leaves and vacations cut at a termination can differ here: terminations have both ends
    // null, and absences use the same expression twice.
    if (fim != fimReal)
        Atencao("Exportando \"Data do Término do Afastamento\" como " + fim +
                " por conflitar com outros afastamentos. Empresa " + S(emp) + "; Colaborador " + S(col) + "; Data " +
                inicio + "; Término " + fimReal + ".");
    // The null flag, not the number, decides whether the situation is known.
    const bool semSituacao = d.FN("BDCODSITUACAO").IsNull();
    const int situacao = Int(d, "BDCODSITUACAO");
    auto GetCodSituacao = [&]() -> std::string {
        if (!semSituacao)
            return S(situacao);
        Atencao("Não foi possível identificar a \"Situação de Afastamento\", exportando como \"27 - Outros Motivos de "
                "afastamento temporário\". Empresa " +
                S(emp) + "; Colaborador " + S(col) + "; Início " + inicio + ".");
        return "27";
    };
    // Within this method the name means this lambda, not the member GetCausaDem. Rows other than
    // terminations leave the cause empty; a termination that GetCausaDemissao cannot place goes as
    // 99 with a notice.
    auto GetCausaDem = [&]() -> std::string {
        if (semSituacao || situacao != SitRescisao)
            return "";
        // The initiative is cast straight from the stored number, so the order of TIniPResc must
        // stay as it is.
        const std::string causa = GetCausaDemissao(Int(d, "BDTIPOMOV"), Int(d, "BDCODSAQUE"), Int(d, "BDCODMOTESRESC"),
                                                   Int(d, "BDCODMRAIS"), static_cast<TIniPResc>(Int(d, "BDINIPRES")));
        if (!causa.empty())
            return causa;
        Atencao("Não foi possível identificar a \"Causa Demissão do Colaborador\", exportando como \"99 - Migração\". "
                "Empresa " +
                S(emp) + "; Colaborador " + S(col) + "; Data " + inicio + ".");
        return "99";
    };
    auto GetTipoOrgaoClasse = [] { return std::string(); };
    // Each is called once here, since a second call would repeat its notice.
    const std::string situacaoTexto = GetCodSituacao();
    const std::string causa = GetCausaDem();
    // The values must follow the headings one for one; empty texts hold the place of columns that
    // are not supplied. The check box widens DIAJUS from 2 to 3 positions.
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col), GetDataFormatada(d.FN("BDDATAINISIT")),
                  "", fim, "", "", Zeros(situacaoTexto, 3), Zeros(causa, 2),
                  Zeros(Txt(d, "BDDIASSIT"), Marcado(FCkGerarDIAJUS3) ? 3 : 2), Txt(d, "BDOBSERVACAO"),
                  Txt(d, "BDCODTCID"), Txt(d, "BDNOMMED"), GetTipoOrgaoClasse(), "", "", Txt(d, "BDCODMRAIS")});
}

} // namespace folha
