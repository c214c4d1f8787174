#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"

#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHATOMINTDBMGR.h"
#include "payroll/uPaginasDeColaboradores.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace folha {

namespace {

std::string MesAno(int prRef) {
    return (prRef % 100 < 10 ? "0" : "") + std::to_string(prRef % 100) + "/" + std::to_string(prRef / 100);
}

//! " and " + the condition of the employees listed (prColuna: the column as named); empty for all.
std::string CondicaoColaboradores(const std::vector<int> &prCols, const std::string &prColuna = "BDCODCOL") {
    return prCols.empty() ? "" : " and " + CondicaoDosCodigos(prCols, prColuna);
}

//! The tables of one convocation's payslips: every kind's reading narrowed to the convocation.
TabelasDaFolha TabelasDaConvocacao(int prConvocacao) {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHAINT";
    f.mes = "BDREFFN";
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI";
    // The IRRF base is the taxable income before deductions, as the normal payroll shows it; the base the
    // table was applied to goes apart. The FGTS is due on the whole remuneration the convocation pays, its
    // proportional 13th salary included (Lei 8.036/1990 art. 15; CLT art. 452-A §8º): the 13th's base
    // and deposit, stored apart as the 13th's, are the payslip's too.
    f.bases = "F.BDBINSSFN, F.BDINSSFN, coalesce(nullif(F.BDBASEIRBRUTARED, 0), F.BDBIRRFFN), F.BDIRRFFN, "
              "coalesce(F.BDBFGTSFN, 0) + coalesce(F.BDBFGTS13FN, 0), coalesce(F.BDFGTSFN, 0) + "
              "coalesce(F.BDFGTS13FN, 0)";
    f.base_irrf_liquida = "F.BDBIRRFFN";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBAINT", f.item_referencia = "BDREFVFN", f.item_valor = "BDVALVFN";
    f.vinculos = "INT";
    f.tipo = "Folha intermitente";
    return f;
}

//! The stored convocations of the selection (a key-only row of a complementary payroll is none): per
//! employee and code, the convocation with the hours of its hour items (classification 0.001).
std::map<std::pair<int, int>, ConvocacaoHolerite> ConvocacoesGravadas(const SelecaoFolha &prSelecao) {
    std::map<std::pair<int, int>, ConvocacaoHolerite> r;
    const auto q = ConexaoAtual()->Query(
        "select F.BDCODCOL, F.BDCODCONTTI, CINT.BDDATAINISERVTI, CINT.BDDATAFIMSERVTI, F.BDDATAPGTOFN, "
        "coalesce((select sum(V.BDREFVFN) from QRHF_EMP_TVERBAINT V join QRH_BASE_TVERBAS B on (B.BDCODVER = "
        "V.BDCODVER) where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN and "
        "V.BDCODCONTTI = F.BDCODCONTTI and B.BDCLAVER starting with '0.001'), 0) from QRHF_EMP_TFOLHAINT F left "
        "join QRH_EMP_TINTERMITENTE CINT on (CINT.BDCODEMP = F.BDCODEMP and CINT.BDCODCOL = F.BDCODCOL and "
        "CINT.BDCODCONTTI = F.BDCODCONTTI) where F.BDCODEMP = ? and F.BDREFFN = ? and F.BDDATAPGTOFN is not null" +
            (prSelecao.todos ? std::string() : CondicaoColaboradores(prSelecao.colaboradores, "F.BDCODCOL")),
        {Variant(prSelecao.empresa), Variant(prSelecao.competencia)});
    for (const auto &l : q.rows) {
        ConvocacaoHolerite c;
        c.codigo = l[1].AsInteger();
        c.inicio = l[2].IsNull() ? TDateTime() : l[2].AsDateTime();
        c.fim = l[3].IsNull() ? TDateTime() : l[3].AsDateTime();
        c.pagamento = l[4].AsDateTime();
        c.horas = l[5].AsCurrency();
        r.emplace(std::make_pair(int(l[0].AsInteger()), c.codigo), c);
    }
    return r;
}

//! The tables of one taker share of a convocation split among service takers.
TabelasDaFolha TabelasDaParcela(int prConvocacao, int prOrdem) {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHATOMINT";
    f.mes = "BDREFTOMADOR";
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao) + " and BDORDEM = " + std::to_string(prOrdem);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM";
    // The share's FGTS with its 13th's, as the whole convocation's.
    f.bases = "F.BDBINSSFT, F.BDINSSFT, coalesce(nullif(F.BDBASEIRBRUTARED, 0), F.BDBIRRFFT), F.BDIRRFFT, "
              "coalesce(F.BDBFGTSFT, 0) + coalesce(F.BDBFGTS13FT, 0), coalesce(F.BDFGTSFT, 0) + "
              "coalesce(F.BDFGTS13FT, 0)";
    f.base_irrf_liquida = "F.BDBIRRFFT";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBATOMINT", f.item_referencia = "BDREFVFT", f.item_valor = "BDVALVFT";
    f.vinculos = "TOMINT";
    f.tipo = "Folha intermitente";
    // A complementary payroll's placeholder share is no payslip.
    f.cabecalho_termo = " and BDTAGFT is null";
    return f;
}

//! The convocations of the selection stored per service taker: per employee and code, the convocation
//! with its hours and the orders of its shares.
struct TConvocacaoRateada {
    ConvocacaoHolerite Convocacao;
    std::vector<int> Ordens;
};
std::map<std::pair<int, int>, TConvocacaoRateada> ConvocacoesRateadas(const SelecaoFolha &prSelecao) {
    std::map<std::pair<int, int>, TConvocacaoRateada> r;
    const auto q = ConexaoAtual()->Query(
        "select F.BDCODCOL, F.BDCODCONTTI, F.BDORDEM, CINT.BDDATAINISERVTI, CINT.BDDATAFIMSERVTI, F.BDDATAPGTOFT, "
        "coalesce((select sum(V.BDREFVFT) from QRHF_EMP_TVERBATOMINT V join QRH_BASE_TVERBAS B on (B.BDCODVER = "
        "V.BDCODVER) where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFTOMADOR = F.BDREFTOMADOR "
        "and V.BDCODCONTTI = F.BDCODCONTTI and V.BDORDEM = F.BDORDEM and B.BDCLAVER starting with '0.001'), 0) "
        "from QRHF_EMP_TFOLHATOMINT F left join QRH_EMP_TINTERMITENTE CINT on (CINT.BDCODEMP = F.BDCODEMP and "
        "CINT.BDCODCOL = F.BDCODCOL and CINT.BDCODCONTTI = F.BDCODCONTTI) where F.BDCODEMP = ? and F.BDREFTOMADOR = ? "
        "and F.BDTAGFT is null" +
            (prSelecao.todos ? std::string() : CondicaoColaboradores(prSelecao.colaboradores, "F.BDCODCOL")) +
            " order by F.BDCODCOL, F.BDCODCONTTI, F.BDORDEM",
        {Variant(prSelecao.empresa), Variant(prSelecao.competencia)});
    // The shares' hours add up as hours when the company keeps references in hours (hh.mm).
    const bool emHoras = EmpresaComReferenciaEmHoras(prSelecao.empresa, prSelecao.competencia);
    for (const auto &l : q.rows) {
        TConvocacaoRateada &c = r[{int(l[0].AsInteger()), int(l[1].AsInteger())}];
        c.Convocacao.codigo = l[1].AsInteger();
        c.Convocacao.inicio = l[3].IsNull() ? TDateTime() : l[3].AsDateTime();
        c.Convocacao.fim = l[4].IsNull() ? TDateTime() : l[4].AsDateTime();
        if (!l[5].IsNull())
            c.Convocacao.pagamento = l[5].AsDateTime();
        c.Convocacao.horas = SomaReferencias(c.Convocacao.horas, l[6].AsCurrency(), emHoras);
        c.Ordens.push_back(l[2].AsInteger());
    }
    return r;
}

//! The payslips of the convocations stored per service taker, each the sum of its shares (the shares in
//! taker order); the totals of the entries posted for them.
std::vector<Holerite> HoleritesRateados(const SelecaoFolha &prSelecao, TotaisFolha &prTotais) {
    const auto rateadas = ConvocacoesRateadas(prSelecao);
    if (rateadas.empty())
        return {};
    // Each share order of each convocation is read as a payroll of its own, for its employees.
    std::map<std::pair<int, int>, std::vector<int>> porParcela; // (convocation, order) -> employees
    for (const auto &[chave, c] : rateadas)
        for (int ordem : c.Ordens)
            porParcela[{chave.second, ordem}].push_back(chave.first);
    std::map<std::pair<int, int>, std::vector<Holerite>> parcelas; // (employee, convocation) -> shares
    for (auto &[chave, cols] : porParcela) {
        std::sort(cols.begin(), cols.end());
        const SelecaoFolha s{prSelecao.competencia, prSelecao.empresa, false, cols};
        const TotaisFolha t = LeFolhaGravada(TabelasDaParcela(chave.first, chave.second), s, [&](const Holerite &h) {
            parcelas[{h.codcol, chave.first}].push_back(h);
            parcelas[{h.codcol, chave.first}].back().avos = chave.second; // the order, kept for the share
        });
        prTotais.debito += t.debito;
        prTotais.credito += t.credito;
    }
    std::set<int> taxas; // items whose reference is a rate, the same on every share
    for (const auto &l : ConexaoAtual()
                             ->Query("select BDCODVER from QRH_BASE_TVERBAS where BDCLAVER starting with "
                                     "'9.010'",
                                     {})
                             .rows)
        taxas.insert(l[0].AsInteger());
    // Items whose references are hours (hh.mm): the shares' add up as hours.
    const std::set<int> horas = VerbasComReferenciaEmHoras(prSelecao.empresa, prSelecao.competencia);
    const auto tomadores = TomadoresDasParcelas(prSelecao.empresa, prSelecao.competencia);
    std::vector<Holerite> holerites;
    for (auto &[chave, lista] : parcelas) {
        Holerite h;
        h.codcol = chave.first;
        h.nome = lista.front().nome;
        h.tipo = lista.front().tipo;
        h.folha = lista.front().folha;
        h.dependentes_ir = lista.front().dependentes_ir;
        h.convocacao = rateadas.at(chave).Convocacao;
        for (Holerite &p : lista) {
            ParcelaTomadorHolerite parcela;
            parcela.ordem = p.avos.value_or(0);
            if (const auto t = tomadores.find({chave.first, parcela.ordem}); t != tomadores.end()) {
                parcela.tomador = t->second.first;
                parcela.centro_custo = t->second.second;
            }
            for (const ItemHolerite &i : p.itens) {
                auto item = std::find_if(h.itens.begin(), h.itens.end(),
                                         [&](const ItemHolerite &x) { return x.verba == i.verba; });
                if (item == h.itens.end())
                    h.itens.push_back(i);
                else {
                    item->referencia = taxas.count(i.verba)
                                           ? std::max(item->referencia, i.referencia)
                                           : SomaReferencias(item->referencia, i.referencia, horas.count(i.verba) > 0);
                    item->valor += i.valor;
                }
            }
            parcela.itens = std::move(p.itens);
            parcela.proventos = p.proventos, parcela.descontos = p.descontos, parcela.liquido = p.liquido;
            parcela.base_inss = p.base_inss, parcela.inss = p.inss, parcela.base_irrf = p.base_irrf;
            parcela.irrf = p.irrf, parcela.base_fgts = p.base_fgts, parcela.fgts = p.fgts;
            h.proventos += p.proventos, h.descontos += p.descontos, h.liquido += p.liquido;
            h.base_inss += p.base_inss, h.inss += p.inss, h.base_irrf += p.base_irrf, h.irrf += p.irrf;
            h.base_fgts += p.base_fgts, h.fgts += p.fgts;
            if (p.base_irrf_liquida)
                h.base_irrf_liquida = h.base_irrf_liquida.value_or(Currency()) + *p.base_irrf_liquida;
            h.tomadores.push_back(std::move(parcela));
        }
        // The items in the shares' order (each share's already in the register's order).
        holerites.push_back(std::move(h));
    }
    return holerites;
}

class TFolhaIntermitenteTipo final : public TTipoDeFolha {
public:
    std::string Nome() const override { return "intermitente"; }
    std::string Descricao() const override { return "folha intermitente"; }
    bool Feminino() const override { return true; }

    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        return TCalculo::Create<TCalculo_Intermitente>(prOwner);
    }

    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        for (const auto &l : ConexaoAtual()
                                 ->Query("select distinct BDCODCOL from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and "
                                         "BDREFFN = ? and BDDATAPGTOFN is not null and BDCODCOL between ? and ? "
                                         "union select BDCODCOL from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and "
                                         "BDREFTOMADOR = ? and BDTAGFT is null and BDCODCOL between ? and ?",
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte), Variant(prEmp),
                                          Variant(prRef), Variant(prDe), Variant(prAte)})
                                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }

    std::set<std::pair<int, int>> LinhasGravadas(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<std::pair<int, int>> r;
        for (const auto &l : ConexaoAtual()
                                 ->Query("select BDCODCOL, BDCODCONTTI from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and "
                                         "BDREFFN = ? and BDDATAPGTOFN is not null and BDCODCOL between ? and ? "
                                         "union select BDCODCOL, BDCODCONTTI from QRHF_EMP_TFOLHATOMINT where "
                                         "BDCODEMP = ? and BDREFTOMADOR = ? and BDTAGFT is null and BDCODCOL between "
                                         "? and ?",
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte), Variant(prEmp),
                                          Variant(prRef), Variant(prDe), Variant(prAte)})
                                 .rows)
            r.emplace(l[0].AsInteger(), l[1].AsInteger());
        return r;
    }

    //! The workers whose month is stored whole: a worker with a convocation of the month still to store
    //! (a run stopped between two of his convocations) is not, so that the next run calculates it.
    std::set<int> GravadosPorInteiro(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        for (const auto &l :
             ConexaoAtual()
                 // Stored whole or per service taker.
                 ->Query("select distinct F.BDCODCOL from (select BDCODEMP, BDCODCOL from QRHF_EMP_TFOLHAINT where "
                         "BDCODEMP = ? and BDREFFN = ? and BDDATAPGTOFN is not null union select BDCODEMP, BDCODCOL "
                         "from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDREFTOMADOR = ? and BDTAGFT is null) F "
                         "where F.BDCODCOL between ? and ? and not exists (select 1 "
                         "from QRH_EMP_TINTERMITENTE CINT join QRH_EMP_TINTERMITENTE_ACEI ACEI on (ACEI.BDCODEMP = "
                         "CINT.BDCODEMP and ACEI.BDCODCOL = CINT.BDCODCOL and ACEI.BDCODCONTTI = CINT.BDCODCONTTI) "
                         "where CINT.BDCODEMP = F.BDCODEMP and CINT.BDCODCOL = F.BDCODCOL and CINT.BDDATAINISERVTI "
                         "<= ? and coalesce(CINT.BDDATAFIMSERVTI, CINT.BDDATAINISERVTI) >= ? and not exists (select "
                         "1 from QRHF_EMP_TFOLHAINT G where G.BDCODEMP = CINT.BDCODEMP and G.BDCODCOL = "
                         "CINT.BDCODCOL and G.BDCODCONTTI = CINT.BDCODCONTTI and G.BDDATAPGTOFN is not null and "
                         "G.BDTAGFN is null) and not exists (select 1 from QRHF_EMP_TFOLHATOMINT T where T.BDCODEMP "
                         "= CINT.BDCODEMP and T.BDCODCOL = CINT.BDCODCOL and T.BDCODCONTTI = CINT.BDCODCONTTI and "
                         "T.BDTAGFT is null))",
                         {Variant(prEmp), Variant(prRef), Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte),
                          Variant(UltimoDiaMes(prRef)), Variant(PrimeiroDiaMes(prRef))})
                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }

    //! One payslip per convocation, in employee and convocation order, gathered and sorted a page of
    //! employees at a time.
    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        std::set<int> cols;
        if (!prSelecao.apenas_tomadores)
            for (const auto &c : ConvocacoesGravadas(prSelecao))
                cols.insert(c.first.first);
        for (const auto &c : ConvocacoesRateadas(prSelecao))
            cols.insert(c.first.first);
        return LePorPaginasDeColaboradores(prSelecao, cols,
                                           [&](const SelecaoFolha &s) { return LePagina(s, prVisita); });
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        return (prSelecao.apenas_tomadores ? 0 : int(ConvocacoesGravadas(prSelecao).size())) +
               int(ConvocacoesRateadas(prSelecao).size());
    }

private:
    //! The payslips of a page of employees, sorted, handed to the visitor.
    static TotaisFolha LePagina(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) {
        const auto convocacoes = prSelecao.apenas_tomadores ? std::map<std::pair<int, int>, ConvocacaoHolerite>()
                                                            : ConvocacoesGravadas(prSelecao);
        std::map<int, std::vector<int>> porCodigo; // convocation code -> its employees, in code order
        for (const auto &[chave, c] : convocacoes)
            porCodigo[chave.second].push_back(chave.first);
        TotaisFolha totais;
        std::vector<Holerite> holerites;
        for (auto &[codigo, cols] : porCodigo) {
            std::sort(cols.begin(), cols.end());
            const SelecaoFolha s{prSelecao.competencia, prSelecao.empresa, false, cols};
            totais.Soma(LeFolhaGravada(TabelasDaConvocacao(codigo), s, [&](const Holerite &h) {
                holerites.push_back(h);
                holerites.back().convocacao = convocacoes.at({h.codcol, codigo});
            }));
        }
        // The convocations split among service takers: one payslip each, the sum of its shares.
        for (Holerite &h : HoleritesRateados(prSelecao, totais)) {
            totais.Soma(h);
            holerites.push_back(std::move(h));
        }
        std::sort(holerites.begin(), holerites.end(), [](const Holerite &a, const Holerite &b) {
            return std::make_tuple(a.codcol, a.convocacao->codigo) < std::make_tuple(b.codcol, b.convocacao->codigo);
        });
        if (prVisita)
            for (const Holerite &h : holerites)
                prVisita(h);
        return totais;
    }

public:
    bool RateadaPorTomador() const override { return true; }

    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        return VerificaExclusaoIntermitente(prEmp, prCols, prRef);
    }
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        // The headers go; their items, details, alimony and entries' links leave with them.
        const std::string cond = "FOL.BDCODEMP = ? and FOL.BDREFFN = ?" + CondicaoColaboradores(prCols, "FOL.BDCODCOL");
        const std::vector<Variant> params{Variant(prEmp), Variant(prRef)};
        ExcluiEventosRemuneracao(cond, params, prRef);
        ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLHAINT FOL where " + cond, params);
        // The convocations split among service takers: their shares (a complementary payroll's placeholder
        // stays with that payroll).
        const std::string condTomador = "FOL.BDCODEMP = ? and FOL.BDREFTOMADOR = ? and FOL.BDTAGFT is null" +
                                        CondicaoColaboradores(prCols, "FOL.BDCODCOL");
        ExcluiEventosRemuneracao(condTomador, params, prRef, "QRHF_EMP_TFOLHATOMINT");
        ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLHATOMINT FOL where " + condTomador, params);
    }

    //! The convocations stored whole and the shares of those split among service takers.
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        const Variant e(prEmp), de(prDe), ate(prAte);
        return ConexaoAtual()
            ->Query("select (select count(*) from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDREFFN between ? and ? "
                    "and BDDATAPGTOFN is not null) + (select count(*) from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? "
                    "and BDREFTOMADOR between ? and ? and BDTAGFT is null) from RDB$DATABASE",
                    {e, de, ate, e, de, ate})
            .rows.at(0)
            .at(0)
            .AsInteger();
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    }
    //! The convocations split among service takers are posted again share by share, after the others.
    int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const override {
        return RecontabilizaComParcelas(prEmp, prDe, prAte, prLista, [] {
            return std::unique_ptr<TCalculoPadraoMGR>(TQRHF_EMP_TFOLHATOMINTMGR::CreateMgr(nullptr));
        });
    }
    //! With the postings of the shares of the convocations split among service takers.
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        TLancamentosGravados l = LancamentosGravados(TabelasDaConvocacao(0), prEmp, prDe, prAte);
        l += LancamentosGravados(TabelasDaParcela(0, 0), prEmp, prDe, prAte);
        return l;
    }
};

//! The refusal while a complementary intermittent payroll (whole or per service taker) of the month, of the
//! employees listed (all when none) and of the convocation (any when 0), stands: it paid the difference on
//! the payroll that would go and goes first. Empty when none stands.
std::string ComplementaresDaFolha(int prEmp, const std::vector<int> &prCols, int prRef, int prConvocacao) {
    std::vector<Variant> params{Variant(prEmp), Variant(prRef)};
    std::string cond = CondicaoColaboradores(prCols);
    if (prConvocacao != 0) {
        cond += " and BDCODCONTTI = ?";
        params.push_back(Variant(prConvocacao));
    }
    const auto q = ConexaoAtual()->Query(
        "select min(BDREFFC) from (select BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC from "
        "QRHF_EMP_TFOLHACOMPINT union all select BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDREFFC from "
        "QRHF_EMP_TFOLTOMCOMPINT) C where BDCODEMP = ? and BDREFFN = ?" +
            cond,
        params);
    if (q.rows.at(0).at(0).IsNull())
        return "";
    const int pagamento = q.rows.at(0).at(0).AsInteger();
    char dia[16];
    std::snprintf(dia, sizeof dia, "%02d/%02d/%04d", pagamento % 100, pagamento / 100 % 100, pagamento / 10000);
    return "Há folha complementar intermitente de " + MesAno(prRef) + " paga em " + dia +
           " sobre esta folha: exclua antes a folha complementar intermitente.";
}

} // namespace

std::string VerificaExclusaoIntermitente(int prEmp, const std::vector<int> &prCols, int prRef) {
    if (TevtFechaEvPerTolvo::EstaFechado(nullptr, prEmp, prRef, false))
        return "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar "
               "o processo de reabertura do eSocial.";
    const std::string cond = CondicaoColaboradores(prCols);
    const auto q = ConexaoAtual()->Query(
        "select (select count(*) from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDREFFN = ? and BDDATAPGTOFN is not "
        "null" +
            cond +
            ") + (select count(*) from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDREFTOMADOR = ? and "
            "BDTAGFT is null" +
            cond +
            "), (select max(BDREFFN) from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDREFFN > ? and "
            "BDDATAPGTOFN is not null" +
            cond + ") from RDB$DATABASE",
        {Variant(prEmp), Variant(prRef), Variant(prEmp), Variant(prRef), Variant(prEmp), Variant(prRef)});
    if (q.rows.at(0).at(0).AsInteger() == 0)
        return "Não há folha intermitente gravada em " + MesAno(prRef) + " para excluir.";
    // A later month averaged this one into its notice period: it goes first.
    if (!q.rows.at(0).at(1).IsNull())
        return "Há folha intermitente gravada em " + MesAno(q.rows.at(0).at(1).AsInteger()) + ", posterior a " +
               MesAno(prRef) + ": exclua antes as competências posteriores.";
    return ComplementaresDaFolha(prEmp, prCols, prRef, 0);
}

std::string VerificaExclusaoConvocacao(int prEmp, const std::vector<int> &prCols, int prRef, int prConvocacao) {
    if (TevtFechaEvPerTolvo::EstaFechado(nullptr, prEmp, prRef, false))
        return VerificaExclusaoIntermitente(prEmp, prCols, prRef);
    const auto gravada = ConexaoAtual()->Query(
        "select (select count(*) from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDREFFN = ? and BDCODCONTTI = ? and "
        "BDDATAPGTOFN is not null" +
            CondicaoColaboradores(prCols) +
            ") + (select count(*) from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDREFTOMADOR = ? and BDCODCONTTI "
            "= ? and BDTAGFT is null" +
            CondicaoColaboradores(prCols) + ") from RDB$DATABASE",
        {Variant(prEmp), Variant(prRef), Variant(prConvocacao), Variant(prEmp), Variant(prRef), Variant(prConvocacao)});
    if (gravada.rows.at(0).at(0).AsInteger() == 0)
        return "Não há convocação " + std::to_string(prConvocacao) + " gravada em " + MesAno(prRef) + " para excluir.";
    // The month's own refusals (a later month stored).
    const std::string doMes = VerificaExclusaoIntermitente(prEmp, prCols, prRef);
    if (!doMes.empty())
        return doMes;
    // A later convocation of the month paid no earlier was taxed with this one: without it, its INSS, IRRF
    // and family allowance would stand on a payroll that no longer exists.
    const auto posterior = ConexaoAtual()->Query(
        "select first 1 G.BDCODCOL, G.BDCODCONTTI from QRHF_EMP_TFOLHAINT F join QRHF_EMP_TFOLHAINT G on "
        "(G.BDCODEMP = F.BDCODEMP and G.BDCODCOL = F.BDCODCOL and G.BDREFFN = F.BDREFFN and G.BDCODCONTTI > "
        "F.BDCODCONTTI and G.BDDATAPGTOFN >= F.BDDATAPGTOFN) where F.BDCODEMP = ? and F.BDREFFN = ? and "
        "F.BDCODCONTTI = ? and F.BDDATAPGTOFN is not null" +
            CondicaoColaboradores(prCols, "F.BDCODCOL") + " order by G.BDCODCOL, G.BDCODCONTTI",
        {Variant(prEmp), Variant(prRef), Variant(prConvocacao)});
    if (!posterior.rows.empty())
        return "A convocação " + posterior.rows[0][1].AsString() + " do colaborador " +
               posterior.rows[0][0].AsString() + " em " + MesAno(prRef) + " foi tributada com a convocação " +
               std::to_string(prConvocacao) + ": exclua-a antes.";
    return "";
}

int ExcluiConvocacao(int prEmp, const std::vector<int> &prCols, int prRef, int prConvocacao) {
    const std::string cond = "FOL.BDCODEMP = ? and FOL.BDREFFN = ? and FOL.BDCODCONTTI = ? and FOL.BDDATAPGTOFN is "
                             "not null" +
                             CondicaoColaboradores(prCols, "FOL.BDCODCOL");
    const std::vector<Variant> params{Variant(prEmp), Variant(prRef), Variant(prConvocacao)};
    const std::string condTomador = "FOL.BDCODEMP = ? and FOL.BDREFTOMADOR = ? and FOL.BDCODCONTTI = ? and "
                                    "FOL.BDTAGFT is null" +
                                    CondicaoColaboradores(prCols, "FOL.BDCODCOL");
    // Stored whole or split among service takers.
    std::vector<Variant> ambas = params;
    ambas.insert(ambas.end(), params.begin(), params.end());
    const auto cols = ConexaoAtual()->Query("select FOL.BDCODCOL from QRHF_EMP_TFOLHAINT FOL where " + cond +
                                                " union select FOL.BDCODCOL from QRHF_EMP_TFOLHATOMINT FOL where " +
                                                condTomador + " order by 1",
                                            ambas);
    ExcluiEventosRemuneracao(cond, params, prRef);
    ExcluiEventosRemuneracao(condTomador, params, prRef, "QRHF_EMP_TFOLHATOMINT");
    std::unique_ptr<TFolhaIntermitenteMGR> mgr(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    for (const auto &l : cols.rows)
        mgr->ExcluiCalc(prEmp, l[0].AsInteger(), prConvocacao, prRef, true);
    return int(cols.rows.size());
}

const TTipoDeFolha &TipoDeFolhaIntermitente() {
    static const TFolhaIntermitenteTipo tipo;
    return tipo;
}

bool ConvocacaoNoMes(int prEmp, int prRef, int prConvocacao) {
    return !ConexaoAtual()
                ->Query("select 1 from QRH_EMP_TINTERMITENTE where BDCODEMP = ? and BDCODCONTTI = ? and "
                        "BDDATAINISERVTI <= ? and coalesce(BDDATAFIMSERVTI, BDDATAINISERVTI) >= ?",
                        {Variant(prEmp), Variant(prConvocacao), Variant(UltimoDiaMes(prRef)),
                         Variant(PrimeiroDiaMes(prRef))})
                .rows.empty();
}

} // namespace folha
