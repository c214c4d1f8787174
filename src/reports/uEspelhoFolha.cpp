/*
 * Reads a stored payroll as mirror blocks, a page of employees at a time. LeEspelho drives the
 * work: ColaboradoresComFolha lists the codes through ConsultaDosGravados, and for each page
 * Parametriza sets up a fresh builder whose statements fill the client data sets. BlocosDoEspelho
 * then folds the first of those sets into blocks, and the totals grow as each block is passed to
 * the caller. The employee query and the builder work from the same request, and the codes have to
 * come in ascending order, because a page may be read as a range of codes.
 */
#include "reports/uEspelhoFolha.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

namespace folha {

namespace {

constexpr size_t Pagina = 500; //!< employees a page of the reading holds
//! A page of chosen employees names them in a list, which must fit the statement's condition text.
constexpr size_t PaginaDeLista = 200;

// A null amount counts as zero, so the header fields and the sums need no null test of their own.
Currency Dinheiro(const TField &f) { return f.IsNull() ? Currency() : Currency::FromDouble(f.AsFloat()); }

//! "YYYY-MM-DD" of a key YYYYMMDD.
std::string TextoDaChave(int prChave) {
    // The text takes ten characters and the terminator. For 20240305 the divisions give 2024, 3
    // and 5, hence "2024-03-05".
    char t[16];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", prChave / 10000, prChave / 100 % 100, prChave % 100);
    return t;
}

//! The payment dates a one-off mirror takes: the day asked, or the whole month.
std::pair<std::string, std::string> JanelaDePagamento(const PedidoEspelho &p) {
    // A payment day makes both ends equal, which the inclusive "between" of the one-off query
    // reads as that single day.
    if (p.pagamento)
        return {TextoDaChave(p.pagamento), TextoDaChave(p.pagamento)};
    return {TextoDaChave(AnoMesDia(PrimeiroDiaMes(p.competencia))),
            TextoDaChave(AnoMesDia(UltimoDiaMes(p.competencia)))};
}

//! The builder's parameters for one page of employees.
void Parametriza(TRelEspelhoResumoFolhaMgr &b, const PedidoEspelho &p, const std::vector<int> &pagina) {
    // Without a choice of employees a page is the range of its codes: the month's employees in it are
    // exactly the page's.
    std::string cols, cond;
    for (int c : pagina)
        cols += (cols.empty() ? "" : ",") + std::to_string(c);
    // front() and back() need a page that is not empty and is in ascending order. LeEspelho cuts a
    // page only while codes remain, and the queries end in "order by 1". Codes 10, 12 and 40
    // become "between 10 and 40".
    if (p.colaboradores.empty())
        cond = "COLCON.BDCODCOL between " + std::to_string(pagina.front()) + " and " + std::to_string(pagina.back());
    else
        cond = "COLCON.BDCODCOL in (" + cols + ")";
    const std::string ref = std::to_string(p.competencia);
    // The complementary payroll of a month is of any payment month unless a payment day is asked; the
    // one-off payroll is of the payment dates of its month.
    const bool complementar = p.tipo == TTipoComboCalc::ccFolhaComplementar;
    // For the complementary payroll a payment day of 20240305 gives the month "202403", and "0"
    // means no payment month was chosen. The other kinds pass the month asked.
    const std::string refPag = complementar ? (p.pagamento ? std::to_string(p.pagamento / 100) : "0") : ref;
    const std::string data = p.pagamento ? TextoDaChave(p.pagamento) : "";
    // The arguments are positional. The company, employee and taker conditions carry their own
    // single quotes, so they travel as SQL text literals; a missing taker is the word null, while
    // a missing one-off kind is an empty text.
    b.pSetaCampos(nullptr, p.emissao, TTipoComboOrdenacao::coCodigo,
                  "'COLCON.BDCODEMP = " + std::to_string(p.empresa) + "'", std::to_string(p.empresa), "'" + cond + "'",
                  cols, "", p.tipo, ref, data, refPag, "null", "", 0,
                  p.tomador > 0 ? "'COLCON.BDCODTPCC = " + std::to_string(p.tomador) + "'" : "null",
                  p.tipo_avulsa > 0 ? "BDCODTCA = " + std::to_string(p.tipo_avulsa) : "", "", complementar ? ref : "0");
    // The window is the one ConsultaDosGravados uses for this kind, so the employees listed and
    // the rows read cover the same payment dates.
    if (p.tipo == TTipoComboCalc::ccPLR) {
        const auto [ini, fim] = JanelaDePagamento(p);
        b.pSetDatasAdiantamento(ini, fim);
    }
    b.pSetFiltros(p.situacao, "", "", "", "");
}

} // namespace

//! The statement and parameters of the employees with a stored payroll of the request's kind.
std::pair<std::string, std::vector<Variant>> ConsultaDosGravados(const PedidoEspelho &p) {
    // Markers are positional, so a value compared twice is bound twice: in "(BDREFFC = ? or ? =
    // 0)" a payment day of 0 makes the second half true and lets every day through.
    const Variant e(p.empresa), ref(p.competencia), pag(p.pagamento);
    // A preview date takes precedence over the kind, which is then not consulted. The employee
    // must also have stored preview rows, either normal or per taker.
    if (p.previa_rescisao)
        return {"select P.BDCODCOL from QRH_EMP_TRESCISAO_PREVIA P where P.BDCODEMP = ? and P.BDDATARESCISAOPREV = "
                "cast(? as date) and (exists (select 1 from QRHF_EMP_TFOLHANORMAL_PREV_RESC F where F.BDCODEMP = "
                "P.BDCODEMP and F.BDCODCOL = P.BDCODCOL) or exists (select 1 from QRHF_EMP_TFOLTOM_PREV_RESC F where "
                "F.BDCODEMP = P.BDCODEMP and F.BDCODCOL = P.BDCODCOL)) order by 1",
                {e, Variant(TextoDaChave(p.previa_rescisao))}};
    switch (p.tipo) {
    case TTipoComboCalc::ccFolhaComplementar:
        return {"select BDCODCOL from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFN = ? and (BDREFFC = ? or ? = "
                "0) union select BDCODCOL from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and BDREFTOMADOR = ? and "
                "(BDREFFC = ? or ? = 0) order by 1",
                {e, ref, pag, pag, e, ref, pag, pag}};
    case TTipoComboCalc::ccCompetenciaeSocial: {
        // Payment keys are YYYYMMDD, so month 202403 is covered by 20240300 to 20240399, whatever
        // its number of days.
        const Variant de(p.competencia * 100), ate(p.competencia * 100 + 99);
        return {"select BDCODCOL from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFC between ? and ? and "
                "(BDREFFC = ? or ? = 0) union select BDCODCOL from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and "
                "BDREFFC between ? and ? and (BDREFFC = ? or ? = 0) order by 1",
                {e, de, ate, pag, pag, e, de, ate, pag, pag}};
    }
    case TTipoComboCalc::ccPLR: {
        const auto [ini, fim] = JanelaDePagamento(p);
        const Variant tipo(p.tipo_avulsa);
        // Without distinct, an employee with several one-off payrolls in the window would be
        // listed once per payroll.
        return {"select distinct BDCODCOL from QRHF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDDATAFA between "
                "cast(? as date) and cast(? as date) and (BDCODTCA = ? or ? = 0) order by 1",
                {e, Variant(ini), Variant(fim), tipo, tipo}};
    }
    default:
        // An employee split among takers has his month stored per share, without a normal header.
        return {"select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ? and BDTAGFN is null "
                "union select BDCODCOL from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDREFTOMADOR = ? and "
                "BDTAGFT is null order by 1",
                {e, ref, e, ref}};
    }
}

// Filters the query's result by the request's choice, so the order is the query's and not that of
// the choice. A chosen code without a stored payroll drops out silently.
std::vector<int> ColaboradoresComFolha(const PedidoEspelho &p) {
    std::vector<int> codigos;
    const auto [sql, params] = ConsultaDosGravados(p);
    const auto r = ConexaoAtual()->Query(sql, params);
    for (const auto &l : r.rows) {
        const int c = l[0].AsInteger();
        if (p.colaboradores.empty() ||
            std::find(p.colaboradores.begin(), p.colaboradores.end(), c) != p.colaboradores.end())
            codigos.push_back(c);
    }
    return codigos;
}

// A block closes as soon as the key differs from the previous row's, so the rows of one block must
// be adjacent; the iFUNC index set below provides that order.
std::vector<BlocoEspelho> BlocosDoEspelho(TClientDataSet &d) {
    std::vector<BlocoEspelho> blocos;
    d.SetIndexName("iFUNC");
    std::string chaveAtual;
    for (d.First(); !d.Eof(); d.Next()) {
        // The separator keeps neighbouring codes apart: 1 and 23 give "1|23", 12 and 3 give
        // "12|3".
        const std::string chave = d.FN("Codigo_Empresa").AsString() + "|" + d.FN("Codigo_Filial").AsString() + "|" +
                                  d.FN("Cod_Tomador").AsString() + "|" + d.FN("Codigo_CC").AsString() + "|" +
                                  d.FN("Colaborador").AsString() + "|" + d.FN("Codigo_Colaborador").AsString() + "|" +
                                  d.FN("ReferenciaAux").AsString() + "|" + d.FN("Referencia_Folha").AsString() + "|" +
                                  d.FN("BDCODCONTTI").AsString();
        if (blocos.empty() || chave != chaveAtual) {
            chaveAtual = chave;
            BlocoEspelho b;
            // The header is taken from the block's first line alone; the loading copies the header
            // columns into each line it appends.
            b.codcol = d.FN("Codigo_Colaborador").AsInteger();
            b.empresa = d.FN("Codigo_Empresa").AsInteger();
            b.filial = d.FN("Codigo_Filial").AsInteger();
            b.tomador = d.FN("Cod_Tomador").AsInteger();
            b.centro_custo = d.FN("Codigo_CC").AsInteger();
            b.nome = d.FN("Nome_Colaborador").AsString();
            b.nome_empresa = d.FN("Nome_Empresa").AsString();
            b.desc_tomador = d.FN("DescTomador").AsString();
            b.desc_centro_custo = d.FN("DescCentroCusto").AsString();
            b.referencia_aux = d.FN("ReferenciaAux").AsString();
            b.referencia = d.FN("Referencia_Folha").AsInteger();
            if (!d.FN("Data_Pagamento_Folha").IsNull())
                b.pagamento = FormatDateTime("yyyy-mm-dd", d.FN("Data_Pagamento_Folha").AsDateTime());
            b.descricao_tipo = d.FN("Descricao_Tipo_Folha_Comp").AsString();
            b.base_inss = Dinheiro(d.FN("Inss_Folha"));
            b.inss = Dinheiro(d.FN("VInssFN"));
            b.base_irrf = Dinheiro(d.FN("IRRF_Folha"));
            b.irrf = Dinheiro(d.FN("Valor_Irrf_Folha"));
            b.base_fgts = Dinheiro(d.FN("Base_Fgts"));
            b.fgts = Dinheiro(d.FN("FGTS_Folha"));
            b.grrf = Dinheiro(d.FN("TotalGRRF"));
            blocos.push_back(std::move(b));
        }
        // Taken after the push_back above, which may move the vector's elements and would leave an
        // earlier reference dangling.
        BlocoEspelho &b = blocos.back();
        LinhaEspelho l;
        l.ordem = d.FN("bdOrdem").AsInteger();
        auto item = [&](const char *suf) {
            const std::string s = suf;
            ItemEspelho i;
            i.verba = d.FN("Codigo_Verba" + s).AsInteger();
            i.descricao = d.FN("Descricao_Verba" + s).AsString();
            i.referencia = d.FN("Referencia_Verba" + s).AsFloat();
            i.valor = Dinheiro(d.FN("Valor_Verba" + s));
            return i;
        };
        // The two flags are independent: a line may hold an earning, a deduction, both, or neither
        // when its row belongs to no column.
        if (d.FN("xbdpro").AsInteger() == 1)
            l.provento = item("");
        if (d.FN("xbddes").AsInteger() == 1)
            l.desconto = item("_Desc");
        // The _SUM columns hold zero for items that are shown without counting. Earnings of
        // 3000.00 and deductions of 330.00 give a net of 2670.00, even with a further 500.00 of a
        // non-counting kind on display.
        b.proventos += Dinheiro(d.FN("Valor_Verba_SUM"));
        b.descontos += Dinheiro(d.FN("Valor_Verba_SUM_Desc"));
        b.liquido = b.proventos - b.descontos;
        b.aliquota_efetiva_inss = std::max(b.aliquota_efetiva_inss, d.FN("Aliquota_Efetiva_INSS").AsFloat());
        b.linhas.push_back(std::move(l));
    }
    return blocos;
}

// prBloco is called without a test and must be set; prParar and prProgresso may be empty.
TotaisEspelho LeEspelho(const PedidoEspelho &p, const std::function<void(const BlocoEspelho &)> &prBloco,
                        const std::function<bool()> &prParar,
                        const std::function<void(int feitos, int total)> &prProgresso) {
    TotaisEspelho t;
    const std::vector<int> codigos = ColaboradoresComFolha(p);
    const size_t tamanho = p.colaboradores.empty() ? Pagina : PaginaDeLista;
    for (size_t ini = 0; ini < codigos.size(); ini += tamanho) {
        if (prParar && prParar())
            break;
        // The last page may be short: 1200 codes without a choice give pages of 500, 500 and 200.
        const std::vector<int> pagina(codigos.begin() + ini, codigos.begin() + std::min(codigos.size(), ini + tamanho));
        // Owner of the builder, managers and data sets of this page, so none of them outlives the
        // iteration. The blocks handed over are copies and do not point into them.
        TComponent dono(nullptr);
        TRelEspelhoResumoFolhaMgr *b = TRelEspelhoResumoFolhaMgr::CreateMgr(&dono, p.previa_rescisao != 0);
        // The parameters go in before any statement is requested, since the statements are built
        // from them.
        Parametriza(*b, p, pagina);
        b->CarregaVariosDaos();
        b->SelectDescricoesVerbas();
        TFolhaNormalMGR *linhas = TFolhaNormalMGR::CreateMgr(&dono);
        linhas->CommandText(b->getSQLResumoNovo(false, false));
        // The vacations and situations of the month fill the mirror's detail sets.
        auto *ferias = new TSQLMGR(&dono), *situacao = new TSQLMGR(&dono);
        ferias->CommandText(b->getSQlFerias());
        situacao->CommandText(b->getSQLSituacao());
        b->pDadosFerias(ferias);
        b->pDadosSituacao(situacao);
        std::vector<TClientDataSet *> sets;
        for (int i = 0; i < 14; ++i)
            sets.push_back(new TClientDataSet(&dono));
        b->GetClientDataSet(linhas, sets[0], sets[1], sets[2], sets[3], sets[4], sets[5], sets[6], sets[7], sets[8],
                            sets[9], sets[10], sets[11], sets[12], sets[13]);
        std::set<int> vistos;
        for (const BlocoEspelho &bloco : BlocosDoEspelho(*sets[0])) {
            // A stop asked while a page is shown ends it after the block being shown.
            if (prParar && prParar())
                break;
            // An employee split into several blocks counts once as a person, while t.blocos counts
            // each block.
            if (vistos.insert(bloco.codcol).second)
                ++t.colaboradores;
            ++t.blocos;
            t.proventos += bloco.proventos;
            t.descontos += bloco.descontos;
            t.liquido += bloco.liquido;
            prBloco(bloco);
        }
        // Progress is measured in employees listed, not blocks: with 1200 codes the second page
        // reports 1000 of 1200.
        if (prProgresso)
            prProgresso(int(std::min(codigos.size(), ini + tamanho)), int(codigos.size()));
    }
    return t;
}

} // namespace folha
