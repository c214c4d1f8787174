/*
 * Gathers the social security guides, domestic guides and tax summary of a month, company by
 * company, into one result. EmpresasComFolhaGps finds the companies with stored payroll, and
 * LeResumoGps gives each to ResumoDaEmpresa, which sets up a new builder and its own data sets.
 * The GPS rows are loaded first; for the normal payroll the domestic guides follow, and then
 * ImpostosDaFolhaNormal completes the tax set. The sets are turned into plain records last, so the
 * tax summary includes those additions. Only the result is shared between companies.
 */
#include "reports/uResumoGps.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uUtil_RH.h"
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include <memory>
#include <tuple>

namespace folha {

namespace {

using T = TTipoComboCalc;

//! Where a kind's stored month lives: its table, company column and month column.
struct TabelaDaFolha {
    // The tag column must be null for a row to count. It is nullptr where the table is filtered by
    // month alone.
    const char *tabela, *mes, *tag;
};

// The normal payroll lives in two tables, one of them per taker, so both have to be searched. A
// kind without an entry gives an empty list, which ends in no companies and an empty result.
std::vector<TabelaDaFolha> TabelasDaFolha(T prTipo) {
    switch (prTipo) {
    case T::ccFolhaNormal:
        return {{"QRHF_EMP_TFOLHANORMAL", "BDREFFN", "BDTAGFN"}, {"QRHF_EMP_TFOLHATOMADOR", "BDREFTOMADOR", "BDTAGFT"}};
    case T::cc13Salario:
        return {{"QRHF_EMP_T13SAL", "BDREF13", nullptr}};
    case T::ccComp13Salario:
        return {{"QRHF_EMP_TC13SAL", "BDREFC13", nullptr}};
    case T::ccFolhaComplementar:
        return {{"QRHF_EMP_TFOLHACOMP", "BDREFFN", nullptr}};
    default:
        return {};
    }
}

//! The data sets of one company's run, owned by `dono`.
struct Conjuntos {
    // Walks the addresses of the members so that each pointer gets its own set. The pointers have
    // no initial value: a member added below must be added to this list too, or it would be used
    // uninitialised.
    explicit Conjuntos(TComponent *dono) {
        for (auto **c : {&tomador, &agrupada, &c150, &pbm, &pbmTomador, &pbm150, &contab, &cc, &estab, &resumo, &snSrc,
                         &snDom, &snTomador, &snCC, &sn150, &gps})
            *c = new TClientDataSet(dono);
    }
    TClientDataSet *tomador, *agrupada, *c150, *pbm, *pbmTomador, *pbm150, *contab, *cc, *estab, *resumo, *snSrc,
        *snDom, *snTomador, *snCC, *sn150, *gps;
};

Currency M(TClientDataSet *c, std::string_view n) { return c->FieldByName(n).AsCurrency(); }

//! prDados: the builder's choice of the set for its report texts (-1: none).
GuiaGps GuiaDaLinha(TRelEspelhoResumoFolhaMgr &b, TClientDataSet *c, int prDados, const std::string &prGrupo,
                    int prCompetencia) {
    // Copies the row the set is standing on; the caller moves the cursor. The payment code is not
    // read from the row and keeps the default of GuiaGps.
    GuiaGps g;
    g.grupo = prGrupo;
    g.empresa = c->FieldByName("Codigo_Empresa").AsInteger();
    g.competencia = prCompetencia;
    g.nome = c->FieldByName("BDNOMEMP").AsString();
    g.descricao_empresa = c->FieldByName("BDTIPOEMPRESA").AsString();
    const std::string cnpjEmp = c->FieldByName("BDCNPJEMP").AsString(),
                      cnpjTom = c->FieldByName("BDCNPJTOM").AsString();
    // The company's CNPJ is the starting value. Taker and cost-centre guides replace it with the
    // taker's when that one is not blank, and establishment guides use the establishment's own
    // number.
    g.inscricao = cnpjEmp;
    if (prGrupo == "tomador" || prGrupo == "centro_custo") {
        // In the cost-centre set the code comes in the Cod_Tomador column, so the same column
        // feeds either field, depending on the group.
        const int t = c->FieldByName("Cod_Tomador").AsInteger();
        (prGrupo == "tomador" ? g.tomador : g.centro_custo) = t;
        if (!Trim(cnpjTom).empty())
            g.inscricao = cnpjTom;
    } else if (prGrupo == "estabelecimento") {
        g.inscricao = c->FieldByName("Inscricao_Estabelecimento").AsString();
        // An establishment without a taker leaves the optional empty instead of holding 0.
        if (const int t = c->FieldByName("Cod_Tomador").AsInteger(); t > 0)
            g.tomador = t;
    }
    g.segurados = M(c, "bdtotseg");
    g.base = M(c, "bdbasefun");
    // The employer share is kept in three columns of the row; the percentage below comes from one
    // of its own, bdpercfun.
    g.empresa_valor = M(c, "bdvalfunemp") + M(c, "bdvalproemp") + M(c, "bdvalautemp");
    g.percentual_empresa = M(c, "bdpercfun");
    g.rat = M(c, "bdvalorrat");
    g.percentual_rat = M(c, "bdpercrat");
    g.percentual_rat_cnae = M(c, "bdpercratcad");
    g.fap = M(c, "bdpercfapcad");
    g.rat_aposentadoria = M(c, "bdvalorratapo");
    g.terceiros = M(c, "BDVALOUTENTIDADES");
    g.percentual_terceiros = M(c, "bdpercfpas");
    g.salario_familia = M(c, "bddescsalfam");
    g.salario_maternidade = M(c, "bddescdedgps");
    g.compensacao = M(c, "bdtotdesccomp");
    g.a_compensar = M(c, "BDVALACOMPENSARCOMP");
    g.desoneracao = M(c, "BDVALPBM");
    if (prDados >= 0)
        g.texto_desoneracao = b.GetDadoGps(prDados, "BDDESCCALCPBM");
    // What the guide asks to be paid: the net INSS plus the other entities, which are also shown
    // apart in terceiros. This sum is the one tested against the minimum below: 9,99 is marked as
    // under it, while 10,00 and 0 are not.
    g.total = M(c, "bdvalorliquido") + M(c, "BDVALOUTENTIDADES");
    g.acumulado = M(c, "bdvaloracumulado") + M(c, "bdvaloracumuterceiro");
    if (!g.acumulado.IsZero()) {
        // The first month carried is cut from the row's text: "GPS Acumulada -> 03/2024" gives
        // "03/2024", the seven characters after the arrow. Testing the prefix first also ensures
        // that substr starts inside the string; any other text leaves the field empty.
        const std::string d = c->FieldByName("bddescacu").AsString(), seta = "GPS Acumulada -> ";
        if (d.compare(0, seta.size(), seta) == 0)
            g.acumulado_de = d.substr(seta.size(), 7);
    }
    // IN RFB 971/2009, art. 398: a guide under the minimum is not paid; the next month's guide takes it.
    g.abaixo_do_minimo = g.total > Currency() && g.total < Currency::FromUnits(10);
    return g;
}

void Guias(TRelEspelhoResumoFolhaMgr &b, TClientDataSet *c, int prDados, const std::string &prGrupo, int prCompetencia,
           std::vector<GuiaGps> &prGuias) {
    // Rows with bdGPSSEFIP other than 0 give no guide. The guides are appended, so several sets
    // can be listed one after the other in the same vector.
    for (c->First(); !c->Eof(); c->Next())
        if (c->FieldByName("bdGPSSEFIP").AsInteger() == 0)
            prGuias.push_back(GuiaDaLinha(b, c, prDados, prGrupo, prCompetencia));
}

//! IRRF, FGTS, PIS and the members' union dues of the company's stored normal payroll, added to the tax
//! summary where the run's totals have not put them already.
void ImpostosDaFolhaNormal(TRelEspelhoResumoFolhaMgr &b, int prEmpresa, int prCompetencia) {
    // A worker can be stored both in the normal table and per taker. The "not exists" drops the
    // normal row when taker rows exist for the same company, worker and month, so the amounts are
    // not counted twice. Company and month are bound twice, once for each half of the union.
    const auto r = ConexaoAtual()->Query(
        "select sum(IRRF), sum(FGTS), sum(BASEPIS) from (select F.BDIRRFFN IRRF, F.BDFGTSFN FGTS, "
        "F.BDBASEPISFN BASEPIS from QRHF_EMP_TFOLHANORMAL F where F.BDCODEMP = ? and "
        "F.BDREFFN = ? and F.BDTAGFN is null and not exists (select 1 from QRHF_EMP_TFOLHATOMADOR S where "
        "S.BDCODEMP = F.BDCODEMP and S.BDCODCOL = F.BDCODCOL and S.BDREFTOMADOR = F.BDREFFN and S.BDTAGFT is null) "
        "union all select S.BDIRRFFT, S.BDFGTSFT, S.BDBASEPISFT from QRHF_EMP_TFOLHATOMADOR S where "
        "S.BDCODEMP = ? and S.BDREFTOMADOR = ? and S.BDTAGFT is null)",
        {Variant(prEmpresa), Variant(prCompetencia), Variant(prEmpresa), Variant(prCompetencia)});
    // Takes the latest parameters not after the month. With records of 202401 and 202406, month
    // 202405 uses the one of 202401. Without any record the percentage is zero, and so is the PIS.
    const auto p = ConexaoAtual()->Query(
        "select first 1 coalesce(P.BDPERCPIS, 0) from QRHF_BASE_TEMPCALC P where P.BDCODEMP = ? and P.BDREFEMP <= ? "
        "order by P.BDREFEMP desc",
        {Variant(prEmpresa), Variant(prCompetencia)});
    if (r.rows.empty())
        return;
    const auto &l = r.rows[0];
    const Currency percPis = p.rows.empty() ? Currency() : p.rows[0][0].AsCurrency();
    // PIS is worked out on the company's summed base and not per worker, so it is rounded once. A
    // base of 12,50 at 1% gives 0,125, which becomes 0,13.
    const Currency pis = RoundTo(l[2].AsCurrency() * percPis / 100, 2, RoundingMode::HalfAwayFromZero);
    TClientDataSet *s = b.FResumoImposto;
    // Remembered before anything is added. If the company had no row, all nonzero taxes below are
    // added, even after the first addition; if it had one, just the columns still at zero are
    // filled.
    const bool temLinha = s->FindKey({Variant(prEmpresa)});
    using K = TTipoDadoResumoImp;
    // FindKey is repeated for each tax because M reads the current row, and the set must stand on
    // this company when the column is tested.
    for (const auto &[tipo, coluna, valor] :
         {std::tuple{K::ttdriBDIRRF, "BDIRRF", l[0].AsCurrency()},
          std::tuple{K::ttdriBDSEFIP, "BDSEFIP", l[1].AsCurrency()}, std::tuple{K::ttdriBDPIS, "BDPIS", pis}})
        if (!valor.IsZero() && (!temLinha || (s->FindKey({Variant(prEmpresa)}) && M(s, coluna).IsZero())))
            b.SomaResumoImposto(prEmpresa, tipo, valor);
    // The union's charges withheld, item by item, for the union-dues guide (GRCS), unless the walk over
    // the rows already summed them.
    if (s->FindKey({Variant(prEmpresa)}))
        for (const char *coluna :
             {"BDGRCSSINDICAL", "BDGRCSCONFEDERATIVA", "BDGRCSMENSALIDADE", "BDGRCSREVESAO", "BDGRCSTAXAASSISTENCIAL"})
            if (!M(s, coluna).IsZero())
                return;
    // Reached when the company has no row or all five union columns are zero; one filled column is
    // enough to skip the whole step. The workers are split between the two tables by the same "not
    // exists" as above, and the taker items are also joined by BDORDEM, so each item meets its own
    // payroll row.
    const auto itens = ConexaoAtual()->Query(
        "select VER.BDCLAVER, sum(X.VALOR) from (select V.BDCODVER, V.BDVALVFN VALOR from QRHF_EMP_TVERBAFN V join "
        "QRHF_EMP_TFOLHANORMAL F on F.BDCODEMP = V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.BDREFFN = V.BDREFFN "
        "where V.BDCODEMP = ? and V.BDREFFN = ? and F.BDTAGFN is null and not exists (select 1 from "
        "QRHF_EMP_TFOLHATOMADOR S where S.BDCODEMP = F.BDCODEMP and S.BDCODCOL = F.BDCODCOL and S.BDREFTOMADOR = "
        "F.BDREFFN and S.BDTAGFT is null) union all select V.BDCODVER, V.BDVALVFT from QRHF_EMP_TVERBATOMADOR V join "
        "QRHF_EMP_TFOLHATOMADOR S on S.BDCODEMP = V.BDCODEMP and S.BDCODCOL = V.BDCODCOL and S.BDREFTOMADOR = "
        "V.BDREFTOMADOR and S.BDORDEM = V.BDORDEM where V.BDCODEMP = ? and V.BDREFTOMADOR = ? and S.BDTAGFT is null) X "
        "join QRH_BASE_TVERBAS VER on VER.BDCODVER = X.BDCODVER group by 1",
        {Variant(prEmpresa), Variant(prCompetencia), Variant(prEmpresa), Variant(prCompetencia)});
    // Items without a class or amount are passed over, and so are the classes for which
    // TipoResumoSindical gives no type, as they are not union charges.
    for (const auto &i : itens.rows)
        if (!i[0].IsNull() && !i[1].IsNull())
            if (const auto tipo = TipoResumoSindical(i[0].AsString()))
                b.SomaResumoImposto(prEmpresa, *tipo, i[1].AsCurrency());
}

//! One company's run of the builder.
void ResumoDaEmpresa(const PedidoResumoGps &p, int prEmpresa, ResultadoResumoGps &prResultado) {
    // Owns the builder and the sets of this run. Being local, it gives each company a fresh
    // builder, with no totals left from the one before.
    TComponent dono(nullptr);
    TRelEspelhoResumoFolhaMgr *b = TRelEspelhoResumoFolhaMgr::CreateMgr(&dono, false);
    const std::string ref = std::to_string(p.competencia), emp = std::to_string(prEmpresa);
    // The builder is not given emission 3: establishments run as emission 0, and what sets them
    // apart is the extra set passed to CarregaGPS.
    const int emissao = p.emissao == 3 ? 0 : p.emissao;
    b->pSetaCampos(nullptr, emissao, TTipoComboOrdenacao::coCodigo, "'COLCON.BDCODEMP = " + emp + "'", emp, " null ",
                   "", "", p.tipo, ref, "", ref, "null", "", 0, "null", "", "", "0");
    Conjuntos c(&dono);
    // Kept in a string because the cost-centre emission edits it. The edit matches the exact text
    // of the filter, so a change to that text in getSQLGPS must be repeated here.
    std::string sql = b->getSQLGPS();
    // By cost centre the cost-centre rows of the procedure are routed too.
    if (p.emissao == 2)
        sql = StringReplace(sql, "BDTIPOREG in (0,7)", "BDTIPOREG in (0,7,9)");
    c.gps->CommandText(sql);
    auto *rural = new TSQLMGR(&dono);
    rural->CommandText(b->getSQLGPSFunRural(false));
    // c.resumo is handed over before the GPS rows are loaded, and the tax records are read from it
    // at the end of this function.
    b->pDadosResumoImposto(c.resumo, rural);
    b->pDadosGPS(c.gps);
    // The establishment set is passed for emission 3 alone; the others pass nullptr and do not
    // read c.estab afterwards.
    b->CarregaGPS(c.tomador, c.agrupada, c.c150, c.pbm, c.pbmTomador, c.pbm150, c.contab, c.cc,
                  p.emissao == 3 ? c.estab : nullptr);
    // The domestic guides and the taxes of the stored payroll belong to the normal kind. Other
    // kinds leave the domestic sets unloaded.
    if (p.tipo == T::ccFolhaNormal) {
        c.snSrc->CommandText("select * from QRHF_SP_SIMPLES_DOMESTICO(" + QuotedStr("BDCODEMP = " + emp) + "," + ref +
                             "," + std::to_string(b->fAgrupador) + ")");
        b->pDadosSNDomestica(c.snSrc);
        b->CarregaSimplesDomestica(c.snDom, c.snTomador, c.snCC, c.sn150);
        // Comes after CarregaGPS, since it fills just what the run has left at zero, and before
        // the tax set is read below.
        ImpostosDaFolhaNormal(*b, prEmpresa, p.competencia);
    }
    auto &guias = prResultado.guias;
    // The report texts of a row come from the builder's set of the row: 3 grouped, 1 taker, 2 code 150, 0 the
    // cost centres (by cost centre); the establishments have none.
    switch (p.emissao) {
    // The emission decides which sets become guides. By taker or cost centre the company's grouped
    // rows are listed too, so guides of different groups overlap; a reader adding up totals must
    // choose by grupo.
    case 0:
        Guias(*b, c.agrupada, 3, "empresa", p.competencia, guias);
        break;
    case 1:
        Guias(*b, c.tomador, 1, "tomador", p.competencia, guias);
        Guias(*b, c.c150, 2, "codigo_150", p.competencia, guias);
        Guias(*b, c.agrupada, 3, "empresa", p.competencia, guias);
        break;
    case 2:
        Guias(*b, c.cc, 0, "centro_custo", p.competencia, guias);
        Guias(*b, c.agrupada, 3, "empresa", p.competencia, guias);
        break;
    default:
        Guias(*b, c.estab, -1, "estabelecimento", p.competencia, guias);
        break;
    }
    // Takes the domestic set that matches the emission; company and establishment share snDom.
    TClientDataSet *dom = p.emissao == 1 ? c.snTomador : p.emissao == 2 ? c.snCC : c.snDom;
    // A set that was not loaded has no fields, and its columns could not be read by name, so it is
    // passed over.
    if (dom->FieldCount() > 0)
        for (dom->First(); !dom->Eof(); dom->Next()) {
            GuiaDomestica d;
            d.empresa = dom->FieldByName("Codigo_Empresa").AsInteger();
            d.tomador = dom->FieldByName("Cod_Tomador").AsInteger();
            d.inss_segurados = M(dom, "bdINSSSEG");
            d.irrf = M(dom, "bdIRRF");
            d.cpp = M(dom, "bdVALINSSIP");
            d.fgts = M(dom, "bdVALFGTS");
            d.rat = M(dom, "bdVALRAT");
            d.indenizacao_compensatoria = M(dom, "bdVALINDCOMP");
            d.salario_familia = M(dom, "bdSFDEDUZIR");
            d.total = M(dom, "bdTOTALDOM");
            // The text comes from the builder and not from the row: index 1 by taker, 0 for the
            // other emissions.
            d.descricao = b->GetDadoSimplesDomestica(p.emissao == 1 ? 1 : 0, "bdDESCTOTALDOM");
            prResultado.domesticas.push_back(d);
        }
    TClientDataSet *s = c.resumo;
    for (s->First(); !s->Eof(); s->Next()) {
        ResumoImpostos r;
        r.empresa = s->FieldByName("Codigo_Empresa").AsInteger();
        r.gps = M(s, "BDGPS");
        r.gps_funrural = M(s, "BDGPSFunrual");
        r.gps_contratantes = M(s, "BDGPSCONT");
        // IRRF is the sum of two columns, with the one ending in AUT added to the main one.
        r.irrf = M(s, "BDIRRF") + M(s, "BDIRRFAUT");
        r.pis = M(s, "BDPIS");
        r.fgts = M(s, "BDSEFIP");
        r.grrf = M(s, "BDGRRF");
        // Two union columns go into this one figure; the other union charges have their own fields
        // below.
        r.sindical = M(s, "BDGRCSPATRONAL") + M(s, "BDGRCSSINDICAL");
        // Read as a floating-point number and converted, unlike the other amounts of the row.
        r.domestico = Currency::FromDouble(s->FieldByName("BDTOTALDOM").AsFloat());
        r.iss = M(s, "BDISS");
        r.credito_trabalhador = M(s, "BDVALCREDTRAB");
        r.mensalidade_sindical = M(s, "BDGRCSMENSALIDADE");
        r.contribuicao_confederativa = M(s, "BDGRCSCONFEDERATIVA");
        r.taxa_assistencial = M(s, "BDGRCSTAXAASSISTENCIAL");
        r.reversao_salarial = M(s, "BDGRCSREVESAO");
        prResultado.impostos.push_back(r);
    }
}

} // namespace

// Builds one select per table and joins them with "union", which drops duplicates: a company
// stored in both normal payroll tables is listed once and so is run once.
std::vector<int> EmpresasComFolhaGps(const PedidoResumoGps &p) {
    std::string sql;
    for (const TabelaDaFolha &t : TabelasDaFolha(p.tipo)) {
        if (!sql.empty())
            sql += " union ";
        // For the 13th salary of 202412 and company 5 this gives "select distinct BDCODEMP from
        // QRHF_EMP_T13SAL where BDREF13 = 202412 and BDCODEMP = 5". A company of 0 leaves out the
        // last condition.
        sql += std::string("select distinct BDCODEMP from ") + t.tabela + " where " + t.mes + " = " +
               std::to_string(p.competencia) + (t.tag ? std::string(" and ") + t.tag + " is null" : "") +
               (p.empresa > 0 ? " and BDCODEMP = " + std::to_string(p.empresa) : "");
    }
    std::vector<int> empresas;
    // A kind without tables has no query to run, and "order by 1" alone would not be valid SQL.
    if (sql.empty())
        return empresas;
    // Ordered by company code, which is also the order of the records in the final result.
    for (const auto &l : ConexaoAtual()->Query(sql + " order by 1").rows)
        empresas.push_back(l[0].AsInteger());
    return empresas;
}

ResultadoResumoGps LeResumoGps(const PedidoResumoGps &p,
                               const std::function<void(int feitas, int total, int empresa)> &prProgresso) {
    ResultadoResumoGps r;
    const std::vector<int> empresas = EmpresasComFolhaGps(p);
    // The list is complete before the first run, so the total passed to the progress is fixed. The
    // call comes after each company: with three companies the counts are 1, 2 and 3 of 3, and with
    // none it is not called.
    for (size_t i = 0; i < empresas.size(); ++i) {
        ResumoDaEmpresa(p, empresas[i], r);
        if (prProgresso)
            prProgresso(int(i + 1), int(empresas.size()), empresas[i]);
    }
    return r;
}

} // namespace folha
