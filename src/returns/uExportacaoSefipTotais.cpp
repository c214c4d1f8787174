// The SEFIP totals: the calculation rows of the export read from the database's SEFIP procedures and
// summed per worker (company, taker inscription, PIS, admission, movement and category) and per taker,
// with the occurrence of several bonds and the modality-0 flag of the takers.
#include "returns/uExportacaoSefipDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"

#include <algorithm>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! A condition as a quoted SQL argument, or the word null when empty.
std::string Argumento(const std::string &prCondicao) {
    // The word null goes out without quotes, so the procedure receives an SQL NULL and not an
    // empty text.
    if (Trim(prCondicao).empty())
        return "null";
    // Quotes inside the condition are doubled so that it survives as one SQL literal: x = 'A'
    // becomes 'x = ''A'''.
    std::string q = "'";
    for (char c : prCondicao)
        q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
}

// For these collection codes the rows are kept apart by taker; with other codes, such as 115,
// pTotalizaSefip puts the rows under one key with an empty inscription.
bool ComTomador(int prCodRec) {
    for (int c : {130, 135, 150, 155, 211, 317, 337, 608})
        if (prCodRec == c)
            return true;
    return false;
}

//! Several bonds of one person: the occurrence's value for several bonds (0 and 1 give 5, 2 gives 6...).
int OcorrenciaVariosVinculos(int prOcorrencia) {
    // Values already converted (5 to 8) fall to the default and come back unchanged, so applying
    // the function repeatedly is harmless: 2 gives 6, and 6 gives 6 again. The loop in
    // pTotalizaSefip depends on this.
    switch (prOcorrencia) {
    case 0:
    case 1:
        return 5;
    case 2:
        return 6;
    case 3:
        return 7;
    case 4:
        return 8;
    default:
        return prOcorrencia;
    }
}

} // namespace

// The caller owns the returned manager and must delete it, as pTotaliza does with FClientCalculos.
// An empty index name leaves the rows in the order of the query.
TSQLMGR *TExportacaoSefipDBMGR::Carrega(const std::string &prSql, const std::string &prIndice) {
    auto *d = TSQLMGR::CreateMgr(nullptr);
    d->CommandText(prSql);
    if (!prIndice.empty())
        d->SetIndexFieldNames(prIndice);
    return d;
}

// Each company is read from TEMPRESAS once and then answered from FInscricaoEmpresa. A company
// without a row gives an empty inscription, which is cached as well.
std::string TExportacaoSefipDBMGR::InscricaoDaEmpresa(int prCodEmp) {
    auto it = FInscricaoEmpresa.find(prCodEmp);
    if (it != FInscricaoEmpresa.end())
        return it->second;
    TSQLMGR dao(nullptr);
    dao.CommandText("select * from TEMPRESAS where BDCODEMP = " + S(prCodEmp));
    std::string inscricao;
    if (!dao.IsEmpty()) {
        inscricao = dao.FN("BDCNPJEMP").AsString();
        // A filled CEI takes precedence over the CNPJ.
        if (!Trim(dao.FN("BDCEIEMP").AsString()).empty())
            inscricao = dao.FN("BDCEIEMP").AsString();
    }
    return FInscricaoEmpresa[prCodEmp] = inscricao;
}

// Deletes the four work sets and builds them again without rows, so a pointer or reference taken
// to one of them before this call is no longer valid afterwards. The fields must exist before
// pTotalizaSefip fills them by name.
void TExportacaoSefipDBMGR::pCriaClientDataSet() {
    for (TSQLMGR **d : {&FClientSefip, &FClientExportacao, &FClientTomador, &FClientContabilidade}) {
        delete *d;
        *d = TSQLMGR::CreateMgr(nullptr);
    }
    struct Campo {
        const char *nome;
        VarType tipo;
        int tamanho;
    };
    // Size matters for the text columns and is 0 for the rest. The names are in mixed case here
    // and in capitals where they are read, so the code depends on field lookup ignoring case.
    const Campo campos[] = {{"bdCODEMP", VarType::Integer, 0},      {"bdCNPJCEI", VarType::Text, 18},
                            {"BDPISCOL", VarType::Text, 14},        {"BDPISTERC", VarType::Text, 14},
                            {"BDDATAADMCOL", VarType::Date, 0},     {"BDMOVRESCSEFIP", VarType::Text, 5},
                            {"bdCATEGORIA", VarType::Integer, 0},   {"bdCODCOL", VarType::Integer, 0},
                            {"bdTERC", VarType::Integer, 0},        {"bdCODTPCC", VarType::Integer, 0},
                            {"bdCODCENTRO", VarType::Integer, 0},   {"BDANOMESRESC", VarType::Integer, 0},
                            {"BDGRRFPRES", VarType::Integer, 0},    {"BDCALCFGTSMESANT", VarType::Text, 5},
                            {"BDBASEFGTSFOL", VarType::Money, 0},   {"BDBASEFGTS13", VarType::Money, 0},
                            {"BDVALINSS", VarType::Money, 0},       {"BDVALINSSfc", VarType::Money, 0},
                            {"BDVALFGTS", VarType::Money, 0},       {"BDVALFGTS13", VarType::Money, 0},
                            {"BDVALINSS13", VarType::Money, 0},     {"BDVALINSSC13", VarType::Money, 0},
                            {"bdinss13dt", VarType::Money, 0},      {"BDVALINSS13fc", VarType::Money, 0},
                            {"BDBASEINSS", VarType::Money, 0},      {"BDBASEINSSCALC13", VarType::Money, 0},
                            {"BDBASEINSS13", VarType::Money, 0},    {"BDMODALIDADE", VarType::Text, 1},
                            {"BDPERCFGTSCOL", VarType::Money, 0},   {"BDBINSSC13", VarType::Money, 0},
                            {"BDBINSSAPFN", VarType::Money, 0},     {"BDBINSS13APFN", VarType::Money, 0},
                            {"BDINSSAPFN", VarType::Money, 0},      {"BDINSS13APFN", VarType::Money, 0},
                            {"BDMVCC", VarType::Boolean, 0},        {"BDTEMMODALIDADE0", VarType::Boolean, 0},
                            {"BDDATATRF", VarType::Date, 0},        {"BDOCORRENCIACOL", VarType::Integer, 0},
                            {"BDDIASTRABMES", VarType::Integer, 0}, {"BDREFFOLHA", VarType::Integer, 0},
                            {"BDREFAPURACAOADC", VarType::Date, 0}, {"BDTIPOMOV", VarType::Integer, 0}};
    for (const Campo &c : campos)
        FClientSefip->AddFieldDef(c.nome, c.tipo, c.tamanho);
    // The worker key: company, inscription, PIS, BDPISTERC, admission, movement and category.
    // pTotalizaSefip passes its search values in this same order.
    FClientSefip->SetIndexFieldNames(iCadSefip);
    FClientTomador->AddFieldDef("bdCODEMP", VarType::Integer);
    FClientTomador->AddFieldDef("bdCODTPCC", VarType::Integer);
    for (const char *c : {"bdSALFAM", "bdBASE8", "bdBASE2", "bdVALORGUIA"})
        FClientTomador->AddFieldDef(c, VarType::Money);
    FClientTomador->AddFieldDef("bdCEICNPJ", VarType::Text, 18);
    // The taker key is company and inscription, not the taker code; pTotalizaSefip searches by
    // these two values.
    FClientTomador->SetIndexFieldNames(iCODTPCC);
    for (const char *c : {"bdCODEMP", "bdCODCENTRO", "bdCODTPCC"})
        FClientContabilidade->AddFieldDef(c, VarType::Integer);
    FClientContabilidade->AddFieldDef("bdFGTS", VarType::Money);
    FClientContabilidade->AddFieldDef("bdFGTS13", VarType::Money);
    FClientContabilidade->SetIndexFieldNames(iEMPCC);
    // The SEFIP lines of the files (written by the record writers), read by file and sort key.
    FClientExportacao->AddFieldDef("bdarq", VarType::Integer);
    FClientExportacao->AddFieldDef("bdordem", VarType::Text, 70);
    FClientExportacao->AddFieldDef("bdreg", VarType::Text, 360);
    FClientExportacao->AddFieldDef("bdinc", VarType::Text, 32000);
    FClientExportacao->AddFieldDef("bdcontador", VarType::Integer);
    FClientExportacao->AddFieldDef("bdcodrec", VarType::Integer);
    FClientExportacao->AddFieldDef("bdmodalidade", VarType::Text, 1);
    FClientExportacao->AddFieldDef("bdCodEmp", VarType::Integer);
    // Its index iExportacao is set once the lines are all in (pExportaSefip): one sort, not one per line.
}

// Builds the query of the monthly calculation and, as a side effect, loads FTerc_MVincDAO and
// FDAOMVinc with the other employments of the month, so it is more than a text builder. When no
// self-employed worker is wanted, "select first 0" yields the typed columns and no rows.
std::string TExportacaoSefipDBMGR::getSQLCalcNormal() {
    const int ref = GetReferencia();
    const std::string empresas = GetListaEmpresasNovo("BDCODEMP");
    // Other employments of the month, for the worker records.
    if (FCodAut && FCodAut->Nenhum())
        FTerc_MVincDAO->CommandText("select first 0 CAST(null as integer) BDCODEMP, CAST(null as integer) BDCODCOL, "
                                    "CAST(null as NUMERIC(18,6)) from QRHF_BASE_TTERC_MVINC");
    else
        FTerc_MVincDAO->CommandText(
            "select * from QRHF_BASE_TTERC_MVINC where BDREFERENCIA = " + S(ref) +
            (empresas.empty() ? "" : " and (BDCODEMP is null or " + empresas + ")") +
            (Condicao(FCodAut, "BDCODTER").empty() ? "" : " and " + Condicao(FCodAut, "BDCODTER")));
    // With no employee wanted, the condition on a null company takes the place of the normal
    // selection.
    if (FCodCol && FCodCol->Nenhum())
        FDAOMVinc->CommandText("select * from QRHF_EMP_TCOLCON_MVINC where BDCODEMP is null");
    else
        FDAOMVinc->Select_Calc(empresas, Condicao(FCodCol, "BDCODCOL"), ref, -1, 0);

    // The three filters travel to the procedure as quoted text, with their columns qualified by
    // colcon; they are not where clauses of this query.
    const std::string emp = Argumento(GetListaEmpresasNovo("colcon.bdcodemp"));
    // "Nobody" needs a condition of its own: an empty condition would become null in Argumento and
    // could not be told apart from "no filter".
    const std::string col =
        Argumento(FCodCol && FCodCol->Nenhum() ? "(colcon.bdcodcol is null)" : Condicao(FCodCol, "colcon.bdcodcol"));
    const std::string ter =
        Argumento(FCodAut && FCodAut->Nenhum() ? "(colcon.bdcodter is null)" : Condicao(FCodAut, "colcon.bdcodter"));
    // For the 13th salary the month is replaced by 12: 202405 / 100 * 100 is 202400, plus 12 gives
    // 202412.
    const std::string referencia = S(DecimoTerceiro() ? FReferencia->AnoMes() / 100 * 100 + 12 : FReferencia->AnoMes());
    // The final where drops the companies that have no row for the chosen tax, so the left join
    // acts as an inner one; the coalesce gives 115 when the row exists but its collection code is
    // null. The constant zeros bdvalinssfc and bdvalinss13fc must stay, because pTotalizaSefip
    // sums columns of those names from each row.
    return "select   colcon.bdmodalidade  , colcon.bdterc, colcon.bdcodemp, colcon.bdcodcol, colcon.bdcodtpcc, "
           "colcon.bdcodcentro, coalesce(xxx.bdcodrec, 115) bdcodrec, colcon.BDANOMESRESC, coalesce(colcon.BDGRRFPRES, "
           "0) BDGRRFPRES, colcon.BDCALCFGTSMESANT, colcon.BDMVCC, colcon.BDTEMMODALIDADE0, colcon.BDMOVRESCSEFIP, "
           "colcon.bdPISCOL, colcon.bdPISTERC, colcon.BDOCORRENCIACOL, colcon.BDCATEGORIA, colcon.BDDATAADMCOL, "
           "colcon.BDBASEFGTSFOL, colcon.BDVALFGTS, colcon.BDBASEFGTS13, colcon.BDVALFGTS13, colcon.BDVALINSS, "
           "colcon.BDVALINSS13, colcon.BDVALINSSC13, colcon.bdinss13dt, 0 bdvalinssfc, 0 bdvalinss13fc, "
           "colcon.BDBASEINSS, colcon.BDBASEINSSCALC13, colcon.BDBASEINSS13, colcon.BDBINSSC13, colcon.BDBINSSAPFN, "
           "colcon.BDBINSS13APFN, colcon.BDINSSAPFN, colcon.BDINSS13APFN, colcon.BDPERCFGTSCOL, colcon.bdSALFAM, "
           "colcon.BDDIASTRABMES, colcon.BDTIPOMOV  from sp_calc_exp_sefip(" +
           emp + "," + col + "," + ter + "," + referencia + "," + referencia + "," + "0" +
           ") colcon left outer join vw_tempresaimpostoref xxx on (colcon.bdcodemp = xxx.bdcodemp and xxx.bdcodimp = " +
           FCodImp->Text() + ") where xxx.BDCODIMP is not null ";
}

// Builds the query of the complementary payroll. It also sets FCodRec from the chosen tax, which
// the procedure takes as its last argument and GravaInfRDE later posts; Pesquisa comes first so
// that BDCODREC belongs to the current choice.
std::string TExportacaoSefipDBMGR::getSQLCalcFolhaComp() {
    FCodImp->Pesquisa();
    FCodRec = FCodImp->BDCODREC;
    const std::string emp = Argumento(GetListaEmpresasNovo("colcon.bdcodemp"));
    const std::string col =
        Argumento(FCodCol && FCodCol->Nenhum() ? "(colcon.bdcodcol is null)" : Condicao(FCodCol, "colcon.bdcodcol"));
    const std::string ter =
        Argumento(FCodAut && FCodAut->Nenhum() ? "(colcon.bdcodter is null)" : Condicao(FCodAut, "colcon.bdcodter"));
    // Each date left empty falls back to the export's reference on its own. With reference 202405
    // and just FRefIni filled with 202401, the arguments are 202401, 202405 and 202405.
    const auto ou = [&](TEdit_Date_Padrao_JOV *e) {
        return S(e && !e->IsEmpty() ? e->AnoMes() : FReferencia->AnoMes());
    };
    // Delivers the columns of the normal query, with constants for bdmvcc and BDDIASTRABMES, plus
    // BDTIPOFOL, BDDTACCONV and BDREFFN. The presence of BDREFFN is how pTotalizaSefip recognises
    // a complementary calculation, so removing or renaming it changes which FGTS values are
    // summed.
    return "select   colcon.bdmodalidade, colcon.bdterc, colcon.bdcodemp, colcon.bdcodcol, colcon.bdcodtpcc, "
           "colcon.bdcodcentro, coalesce(xxx.bdcodrec, 115) bdcodrec, colcon.BDANOMESRESC, coalesce(colcon.BDGRRFPRES, "
           "0) BDGRRFPRES, colcon.BDCALCFGTSMESANT, 'FALSE' bdmvcc, colcon.BDTEMMODALIDADE0, colcon.BDMOVRESCSEFIP, "
           "colcon.bdPISCOL, colcon.bdPISTERC, colcon.BDOCORRENCIACOL, colcon.BDCATEGORIA, colcon.BDDATAADMCOL, "
           "colcon.BDBASEFGTSFOL, colcon.BDVALFGTS, colcon.BDBASEFGTS13, colcon.BDVALFGTS13, colcon.BDVALINSS, "
           "colcon.BDVALINSS13, colcon.BDVALINSSC13, colcon.bdinss13dt, 0 bdvalinssfc, 0 bdvalinss13fc, "
           "colcon.BDBASEINSS, colcon.BDBASEINSSCALC13, colcon.BDBASEINSS13, colcon.BDBINSSC13, colcon.BDBINSSAPFN, "
           "colcon.BDBINSS13APFN, colcon.BDINSSAPFN, colcon.BDINSS13APFN, colcon.BDPERCFGTSCOL, colcon.bdSALFAM, "
           "0 BDDIASTRABMES, colcon.BDTIPOMOV, COLCON.BDTIPOFOL,  COLCON.BDDTACCONV,  COLCON.BDREFFN  from "
           "sp_calc_exp_sefip_complementar(" +
           emp + "," + col + "," + ter + "," + ou(FRefIni) + "," + ou(FRefFim) + "," + ou(FRefPagamento) + "," + "6," +
           S(FTipoFC ? FTipoFC->ItemValue() : 0) + "," + S(FCodRec) +
           ") colcon left outer join vw_tempresaimpostoref xxx on (colcon.bdcodemp = xxx.bdcodemp and xxx.bdcodimp = " +
           FCodImp->Text() + ") where xxx.BDCODIMP is not null ";
}

// Chooses the query, loads its rows into FClientCalculos, rebuilds the work sets and passes the
// rows one by one to pTotalizaSefip and pTotalizaContab. Those two read the current row of
// FClientCalculos, which is deleted and set to null at the end, so they can be called only from
// inside the loop.
void TExportacaoSefipDBMGR::pTotaliza() {
    Status("Carregando dados para exportação!", 1);
    std::string sql, tipo;
    // The 13th salary is tested first and wins over whatever FTipo holds; a missing FTipo counts
    // as the normal calculation.
    if (DecimoTerceiro())
        sql = getSQLDecimoTerceiro(), tipo = "2";
    else if (FTipo && FTipo->ItemIndex != 0)
        sql = getSQLCalcFolhaComp(), tipo = "1";
    else
        sql = getSQLCalcNormal(), tipo = "0";
    // The payroll type is put in the database session before Carrega opens the calculation query,
    // so the query runs with W_TIPOFOLHA already set to 0, 1 or 2.
    CommandText("select rdb$set_context('USER_SESSION', 'W_TIPOFOLHA', '" + tipo + "') from rdb$database ");
    FCodImp->Pesquisa();
    // Collection code 650 takes the end month as its competence when that field is filled; the
    // other cases use the export's reference.
    SetCompentencia(FCodImp->BDCODREC == 650 && FRefFim && !FRefFim->IsEmpty() ? FRefFim->AnoMes() : GetReferencia());
    SalvaTextoArquivoProjeto("ExpSefip.sql", sql);
    delete FClientCalculos;
    FClientCalculos = Carrega(sql);

    Status("Carregando dados para exportação!", 25);
    FListaCCSefip.clear();
    pCriaClientDataSet();
    // The transfers of the companies, once: each row asks for its employee's.
    FTransferencias.clear();
    {
        TSQLMGR transf(nullptr);
        // With no company list there is no where clause, and the transfers of all companies are
        // read.
        transf.CommandText(
            "select BDCODEMPDEST, BDCODCOLORIG, BDDATATRF from VW_TRANSF" +
            (FListaEmpresasNovo.empty() ? std::string() : " where " + GetListaEmpresasNovo("BDCODEMPDEST")));
        for (transf.First(); !transf.Eof(); transf.Next())
            FTransferencias.emplace(
                std::make_pair(transf.FN("BDCODEMPDEST").AsInteger(), transf.FN("BDCODCOLORIG").AsInteger()),
                transf.FN("BDDATATRF").AsDateTime());
    }

    Status("Totalizando dados para exportação!", 25);
    const int total = FClientCalculos->RecordCount();
    int linha = 0;
    for (FClientCalculos->First(); !FClientCalculos->Eof(); FClientCalculos->Next()) {
        ++linha;
        // The status is refreshed at every eleventh row and at the last one. This phase moves from
        // 25 to 50 percent: row 200 of 400 gives 25 + 5000 / 400 = 37. The max keeps a record
        // count of zero from becoming a divisor.
        if (linha % 11 == 0 || linha == total) {
            if (FStatus) {
                FStatus->SetMaximoSecundario(total);
                FStatus->SetPosicaoSecundario(linha);
            }
            Status("Totalizando dados para exportação!", 25 + linha * 25 / std::max(total, 1));
        }
        // In the 13th salary export the monthly bases are cleared in the row itself, before the
        // totals read it, so the FGTS base that pTotalizaSefip computes consists of BDBASEFGTS13
        // alone.
        if (DecimoTerceiro()) {
            FClientCalculos->Edit();
            FClientCalculos->FN("BDBASEFGTSFOL") = Variant(Currency());
            FClientCalculos->FN("BDBASEINSS") = Variant(Currency());
            FClientCalculos->Post();
        }
        pTotalizaSefip();
        pTotalizaContab();
    }
    FLinhasTotalizadas = linha;
    // With more than one taker, a taker whose every row had no FGTS base marks its workers' rows.
    if (FListaCCSefip.size() > 1)
        for (const auto &[chave, tomador] : FListaCCSefip)
            for (FClientSefip->First(); !FClientSefip->Eof(); FClientSefip->Next())
                if (FClientSefip->FN("BDCNPJCEI").AsString() == tomador.Inscricao &&
                    FClientSefip->FN("BDCODTPCC").AsInteger() == tomador.FCodTom &&
                    FClientSefip->FN("BDCODCENTRO").AsInteger() == tomador.FCodCentro) {
                    // The flag becomes the opposite of FMod_1 and replaces the value copied from
                    // the calculation row; it can be decided only now, when all the rows of the
                    // taker have been seen. With a single taker the copied value stays. The column
                    // is not part of the sort key, so editing it does not move the row during the
                    // walk.
                    FClientSefip->Edit();
                    FClientSefip->FN("BDTEMMODALIDADE0") = Variant(!tomador.FMod_1);
                    FClientSefip->Post();
                }
    delete FClientCalculos;
    FClientCalculos = nullptr;
    FListaCCSefip.clear();
}

// Adds the current calculation row to one worker row and one taker row. The taker is resolved
// first because its inscription is part of both keys; then the worker row is found or created,
// summed and posted, the occurrences of the person's other rows are adjusted, and the taker totals
// come last.
void TExportacaoSefipDBMGR::pTotalizaSefip() {
    TSQLMGR &c = *FClientCalculos;
    TSQLMGR &w = *FClientSefip;
    const int emp = c.FN("BDCODEMP").AsInteger();
    const int codRec = c.FN("BDCODREC").AsInteger();
    const int centro = c.FN("BDCODCENTRO").IsNull() ? 0 : c.FN("BDCODCENTRO").AsInteger();
    const int tpcc = c.FN("BDCODTPCC").IsNull() ? 0 : c.FN("BDCODTPCC").AsInteger();
    const bool tomadorNaLinha = ComTomador(codRec);
    // With code 150, centre 12 and taker 7 the key is "12.7"; with code 115 it is "0.0" whatever
    // the row holds.
    const std::string chave = tomadorNaLinha ? S(centro) + "." + S(tpcc) : "0.0";
    const Currency baseFGTS = c.FN("BDBASEFGTSFOL").AsCurrency() + c.FN("BDBASEFGTS13").AsCurrency();
    const std::string movimento = Trim(c.FN("BDMOVRESCSEFIP").AsString());
    // True when the row has no FGTS base, or when its movement is one of these codes even though a
    // base exists.
    const auto mod1 = [&] {
        return baseFGTS.IsZero() || movimento == "I1" || movimento == "I2" || movimento == "I3" || movimento == "I4" ||
               movimento == "I5" || movimento == "L";
    };
    // The taker is looked up in the database at the first row with its key and then reused, which
    // saves one query per calculation row.
    auto it = FListaCCSefip.find(chave);
    if (it == FListaCCSefip.end()) {
        TCodTom t;
        t.FCodCentro = centro;
        t.FCodCC = tpcc;
        if (tomadorNaLinha && centro != 0 && tpcc != 0) {
            TSQLMGR tom(nullptr);
            tom.CommandText("select * from qrhf_sp_tomador(" + S(tpcc) + "," + S(centro) + ")");
            // A taker of type 2, or one the procedure does not return, is represented by the
            // company's own inscription with taker code 0. GravaInfRDE relies on that 0 to print
            // the company's CNPJ.
            if (!tom.IsEmpty() && tom.FN("BDTIPOTOM").AsInteger() == 2) {
                t.FCodTom = 0;
                t.Inscricao = InscricaoDaEmpresa(emp);
            } else {
                t.FCodTom = tom.IsEmpty() ? 0 : tom.FN("BDCODTPCC").AsInteger();
                t.Inscricao = t.FCodTom > 0 ? tom.FN("BDCNPJTOM").AsString() : InscricaoDaEmpresa(emp);
            }
        } else {
            // No taker to look up: the company's inscription is used when the code works with
            // takers, and an empty one otherwise.
            t.FCodTom = 0;
            t.Inscricao = tomadorNaLinha ? InscricaoDaEmpresa(emp) : "";
        }
        // FMod_1 starts from the first row and is recomputed just while it is still true, so one
        // row with FGTS settles it for good: true, false, true ends as false.
        t.FMod_1 = mod1();
        it = FListaCCSefip.emplace(chave, t).first;
    } else if (it->second.FMod_1)
        it->second.FMod_1 = mod1();
    const TCodTom &tomador = it->second;

    const int codCol = c.FN("bdCodCOL").AsInteger();
    const auto transf = FTransferencias.find({emp, codCol});
    // The transfer is found by destination company and employee code. A null date means there was
    // none, and is stored below as an empty value.
    const TDateTime dataTransf = transf == FTransferencias.end() ? TDateTime() : transf->second;

    // The values follow the column order of iCadSefip; the first five serve again for the search
    // by iCadSefip2.
    const std::vector<Variant> chaveTrabalhador = {Variant(emp),
                                                   Variant(tomador.Inscricao),
                                                   c.FN("BDPISCOL").Value(),
                                                   c.FN("BDPISTERC").Value(),
                                                   c.FN("BDDATAADMCOL").Value(),
                                                   Variant(movimento),
                                                   c.FN("BDCATEGORIA").Value()};
    // A worker without PIS or NIT is no one else's bond: his rows are not joined to another's by the empty
    // number (the worker record asks for it).
    const bool semIdentidade = Trim(c.FN("BDPISCOL").AsString()).empty() && Trim(c.FN("BDPISTERC").AsString()).empty();
    // The search leaves the cursor on the row it found, and that row is edited in place. A worker
    // without identity skips the search, so each of his calculation rows makes a row of its own.
    if (!semIdentidade && w.SearchKey(iCadSefip, chaveTrabalhador)) {
        // A second calculation of the same worker.
        w.Edit();
        // The occurrence becomes 5 whatever it was before, and the row keeps the highest employee
        // code of the calculations joined in it.
        w.FN("BDOCORRENCIACOL") = Variant(5);
        w.FN("BDCODCOL") = Variant(std::max(w.FN("BDCODCOL").AsInteger(), codCol));
    } else {
        int ocorrencia = c.FN("BDOCORRENCIACOL").IsNull() ? 0 : c.FN("BDOCORRENCIACOL").AsInteger();
        // Other bonds of the same person admitted on the same day or later take the several-bonds value.
        // The worker key's order is the order of its first five columns too: no new sort.
        if (!semIdentidade &&
            w.SearchNearest(iCadSefip2, {chaveTrabalhador[0], chaveTrabalhador[1], chaveTrabalhador[2],
                                         chaveTrabalhador[3], chaveTrabalhador[4]}))
            for (;
                 !w.Eof() && w.FN("BDCODEMP").AsInteger() == emp && w.FN("BDCNPJCEI").AsString() == tomador.Inscricao &&
                 w.FN("BDPISCOL").AsString() == c.FN("BDPISCOL").AsString() &&
                 w.FN("BDPISTERC").AsString() == c.FN("BDPISTERC").AsString();
                 w.Next()) {
                // The converted value goes to the rows already there and, after the loop, to the
                // new one. A new row with 0 that meets one earlier row leaves both with 5; with 2
                // and two earlier rows, all three end with 6.
                ocorrencia = OcorrenciaVariosVinculos(ocorrencia);
                w.Edit();
                w.FN("BDOCORRENCIACOL") = Variant(ocorrencia);
                w.Post();
            }
        // The append waits until the walk is over because both use the cursor of the same set.
        // From here, as in the branch above, the row stays in edit mode until the Post after the
        // sums.
        w.Append();
        w.FN("BDCODEMP") = Variant(emp);
        w.FN("BDCNPJCEI") = Variant(tomador.Inscricao);
        w.FN("BDPISCOL") = c.FN("BDPISCOL").Value();
        w.FN("BDPISTERC") = c.FN("BDPISTERC").Value();
        w.FN("BDDATAADMCOL") = c.FN("BDDATAADMCOL").Value();
        w.FN("BDMOVRESCSEFIP") = Variant(movimento);
        w.FN("BDCATEGORIA") = c.FN("BDCATEGORIA").Value();
        w.FN("BDCODTPCC") = Variant(tomador.FCodTom);
        w.FN("BDCODCOL") = Variant(codCol);
        w.FN("BDTERC") = c.FN("BDTERC").Value();
        w.FN("BDANOMESRESC") = c.FN("BDANOMESRESC").Value();
        w.FN("BDGRRFPRES") = c.FN("BDGRRFPRES").Value();
        w.FN("BDCALCFGTSMESANT") = c.FN("BDCALCFGTSMESANT").Value();
        w.FN("BDCODCENTRO") = Variant(tomador.FCodCentro);
        w.FN("BDMODALIDADE") = c.FN("BDMODALIDADE").Value();
        // The query delivers the flag as text; anything but "TRUE", the empty text included, is
        // stored as false.
        w.FN("BDMVCC") = Variant(UpperCase(Trim(c.FN("BDMVCC").AsString())) == "TRUE");
        w.FN("BDTEMMODALIDADE0") = Variant(UpperCase(Trim(c.FN("BDTEMMODALIDADE0").AsString())) == "TRUE");
        w.FN("BDOCORRENCIACOL") = Variant(ocorrencia);
        w.FN("BDDIASTRABMES") = c.FN("BDDIASTRABMES").Value();
        w.FN("BDTIPOMOV") = c.FN("BDTIPOMOV").Value();
        // The money columns start at zero so that the sums below serve a new row and a repeated
        // one alike.
        for (const char *m :
             {"BDBASEFGTSFOL", "BDBASEFGTS13", "BDVALINSS", "BDVALINSSFC", "BDVALFGTS", "BDVALFGTS13", "BDVALINSS13",
              "BDVALINSSC13", "BDINSS13DT", "BDVALINSS13FC", "BDBASEINSS", "BDBASEINSSCALC13", "BDBASEINSS13",
              "BDPERCFGTSCOL", "BDBINSSC13", "BDBINSSAPFN", "BDBINSS13APFN", "BDINSSAPFN", "BDINSS13APFN"})
            w.FN(m) = Variant(Currency());
    }
    const auto soma = [&](const char *prColuna) {
        w.FN(prColuna) = Variant(w.FN(prColuna).AsCurrency() + c.FN(prColuna).AsCurrency());
    };
    // In a complementary calculation the four FGTS columns are added to the worker only when
    // BDREFFN is filled and not zero; in the other exports they are added from every row.
    const bool complementar = c.FindField("BDREFFN") >= 0;
    if (!complementar || (!c.FN("BDREFFN").IsNull() && c.FN("BDREFFN").AsInteger() != 0))
        for (const char *m : {"BDBASEFGTSFOL", "BDVALFGTS", "BDBASEFGTS13", "BDVALFGTS13"})
            soma(m);
    // The INSS columns are summed in every kind of export, without the BDREFFN condition.
    for (const char *m : {"BDVALINSS", "BDVALINSS13", "BDVALINSSC13", "BDINSS13DT", "BDVALINSSFC", "BDVALINSS13FC",
                          "BDBASEINSS", "BDBASEINSSCALC13", "BDBASEINSS13", "BDBINSSC13", "BDBINSSAPFN",
                          "BDBINSS13APFN", "BDINSSAPFN", "BDINSS13APFN"})
        soma(m);
    // The percentage is replaced, not summed: two calculations at 8 must leave 8, not 16. The last
    // row decides.
    w.FN("BDPERCFGTSCOL") = c.FN("BDPERCFGTSCOL").Value();
    w.FN("BDDATATRF") = dataTransf.IsNull() ? Variant() : Variant(dataTransf);
    // BDREFFN and BDDTACCONV are columns of the complementary query, so the test on complementar
    // must guard these reads.
    if (GetObjBloqueioExpSefip()->TipoExportacao == 1 && complementar) {
        w.FN("BDREFFOLHA") = c.FN("BDREFFN").Value();
        w.FN("BDREFAPURACAOADC") = c.FN("BDDTACCONV").Value();
    }
    // The row is posted before the walk below, which moves the cursor of this same set.
    w.Post();

    // A second calculation: every bond of the person admitted that day shares the occurrence 5 (the
    // company's rows are walked in the worker key's order: the inscription comes before the PIS there).
    if (!semIdentidade && w.FN("BDOCORRENCIACOL").AsInteger() == 5) {
        // An occurrence of 5 can come from a joined calculation or from a new row whose value
        // converted to 5. The person's values are taken from the calculation row because the
        // worker cursor is about to move.
        const std::string pis = c.FN("BDPISCOL").AsString(), pisTerc = c.FN("BDPISTERC").AsString();
        const Variant admissao = c.FN("BDDATAADMCOL").Value();
        // The walk covers the whole company, so bonds under other takers' inscriptions are reached
        // too. Rows of the same person and admission that hold 0, or even 6 to 8, become 5.
        if (w.SearchKey("BDCODEMP", {Variant(emp)}))
            for (; !w.Eof() && w.FN("BDCODEMP").AsInteger() == emp; w.Next())
                if (w.FN("BDPISCOL").AsString() == pis && w.FN("BDPISTERC").AsString() == pisTerc &&
                    w.FN("BDDATAADMCOL").Value() == admissao && w.FN("BDOCORRENCIACOL").AsInteger() != 5) {
                    w.Edit();
                    w.FN("BDOCORRENCIACOL") = Variant(5);
                    w.Post();
                }
    }

    // Taker totals.
    TSQLMGR &t = *FClientTomador;
    // Centres that share one inscription add up in a single taker row, which keeps the taker code
    // of the first. Both branches leave the row in edit mode for the Post at the end.
    if (!t.SearchKey(iCODTPCC, {Variant(emp), Variant(tomador.Inscricao)})) {
        t.Append();
        t.FN("BDCODEMP") = Variant(emp);
        t.FN("BDCODTPCC") = Variant(tomador.FCodTom);
        t.FN("BDCEICNPJ") = Variant(tomador.Inscricao);
        for (const char *m : {"bdSALFAM", "bdBASE8", "bdBASE2", "bdVALORGUIA"})
            t.FN(m) = Variant(Currency());
    } else
        t.Edit();
    t.FN("BDSALFAM") = Variant(t.FN("BDSALFAM").AsCurrency() + c.FN("BDSALFAM").AsCurrency());
    // A percentage of exactly 2 goes to bdBASE2; any other value, zero included, goes to bdBASE8.
    // At 2 percent, a monthly base of 1000 and a 13th base of 500 add 1500 to bdBASE2.
    const bool fgts2 = c.FN("BDPERCFGTSCOL").AsCurrency() == Currency::FromDouble(2);
    const char *base = fgts2 ? "bdBASE2" : "bdBASE8";
    t.FN(base) = Variant(t.FN(base).AsCurrency() + baseFGTS);
    // The guide sums the FGTS values calculated for the month and the 13th; it is not derived from
    // the bases. GravaInfRDE prints this total in the taker's row.
    t.FN("BDVALORGUIA") =
        Variant(t.FN("BDVALORGUIA").AsCurrency() + c.FN("BDVALFGTS").AsCurrency() + c.FN("BDVALFGTS13").AsCurrency());
    t.Post();
}

} // namespace folha
