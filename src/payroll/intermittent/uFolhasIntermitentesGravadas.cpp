#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"

#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uFolhaIntermitenteDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace folha {

namespace {

std::string MesAno(int prRef) {
    return (prRef % 100 < 10 ? "0" : "") + std::to_string(prRef % 100) + "/" + std::to_string(prRef / 100);
}

//! " and BDCODCOL in (...)" for the employees listed (prColuna: the column as named); empty for all.
std::string CondicaoColaboradores(const std::vector<int> &prCols, const std::string &prColuna = "BDCODCOL") {
    std::string lista;
    for (int c : prCols)
        lista += (lista.empty() ? "" : ",") + std::to_string(c);
    return lista.empty() ? "" : " and " + prColuna + " in (" + lista + ")";
}

//! The tables of one convocation's payslips: every kind's reading narrowed to the convocation.
TabelasDaFolha TabelasDaConvocacao(int prConvocacao) {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHAINT";
    f.mes = "BDREFFN";
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI";
    f.bases = "F.BDBINSSFN, F.BDINSSFN, F.BDBIRRFFN, F.BDIRRFFN, F.BDBFGTSFN, F.BDFGTSFN";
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
                                         "BDREFFN = ? and BDDATAPGTOFN is not null and BDCODCOL between ? and ?",
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte)})
                                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }

    //! The workers whose month is stored whole: a worker with a convocation of the month still to store
    //! (a run stopped between two of his convocations) is not, so that the next run calculates it.
    std::set<int> GravadosPorInteiro(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        for (const auto &l :
             ConexaoAtual()
                 ->Query("select distinct F.BDCODCOL from QRHF_EMP_TFOLHAINT F where F.BDCODEMP = ? and F.BDREFFN = ? "
                         "and F.BDDATAPGTOFN is not null and F.BDCODCOL between ? and ? and not exists (select 1 "
                         "from QRH_EMP_TINTERMITENTE CINT join QRH_EMP_TINTERMITENTE_ACEI ACEI on (ACEI.BDCODEMP = "
                         "CINT.BDCODEMP and ACEI.BDCODCOL = CINT.BDCODCOL and ACEI.BDCODCONTTI = CINT.BDCODCONTTI) "
                         "where CINT.BDCODEMP = F.BDCODEMP and CINT.BDCODCOL = F.BDCODCOL and CINT.BDDATAINISERVTI "
                         "<= ? and coalesce(CINT.BDDATAFIMSERVTI, CINT.BDDATAINISERVTI) >= ? and not exists (select "
                         "1 from QRHF_EMP_TFOLHAINT G where G.BDCODEMP = CINT.BDCODEMP and G.BDCODCOL = "
                         "CINT.BDCODCOL and G.BDCODCONTTI = CINT.BDCODCONTTI and G.BDDATAPGTOFN is not null and "
                         "G.BDTAGFN is null))",
                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte), Variant(UltimoDiaMes(prRef)),
                          Variant(PrimeiroDiaMes(prRef))})
                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }

    //! One payslip per convocation, in employee and convocation order.
    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        const auto convocacoes = ConvocacoesGravadas(prSelecao);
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
        std::sort(holerites.begin(), holerites.end(), [](const Holerite &a, const Holerite &b) {
            return std::make_tuple(a.codcol, a.convocacao->codigo) < std::make_tuple(b.codcol, b.convocacao->codigo);
        });
        if (prVisita)
            for (const Holerite &h : holerites)
                prVisita(h);
        return totais;
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        return int(ConvocacoesGravadas(prSelecao).size());
    }

    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        return VerificaExclusaoIntermitente(prEmp, prCols, prRef);
    }
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        // The headers go; their items, details, alimony and entries' links leave with them.
        const std::string cond = "FOL.BDCODEMP = ? and FOL.BDREFFN = ?" + CondicaoColaboradores(prCols, "FOL.BDCODCOL");
        const std::vector<Variant> params{Variant(prEmp), Variant(prRef)};
        ExcluiEventosRemuneracao(cond, params, prRef);
        ConexaoAtual()->Execute("delete from QRHF_EMP_TFOLHAINT FOL where " + cond, params);
    }

    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return ConexaoAtual()
            ->Query("select count(*) from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDREFFN between ? and ? and "
                    "BDDATAPGTOFN is not null",
                    {Variant(prEmp), Variant(prDe), Variant(prAte)})
            .rows.at(0)
            .at(0)
            .AsInteger();
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    }
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        return LancamentosGravados(TabelasDaConvocacao(0), prEmp, prDe, prAte);
    }
};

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
            "), (select max(BDREFFN) from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDREFFN > ? and "
            "BDDATAPGTOFN is not null" +
            cond + ") from RDB$DATABASE",
        {Variant(prEmp), Variant(prRef), Variant(prEmp), Variant(prRef)});
    if (q.rows.at(0).at(0).AsInteger() == 0)
        return "Não há folha intermitente gravada em " + MesAno(prRef) + " para excluir.";
    // A later month averaged this one into its notice period: it goes first.
    if (!q.rows.at(0).at(1).IsNull())
        return "Há folha intermitente gravada em " + MesAno(q.rows.at(0).at(1).AsInteger()) + ", posterior a " +
               MesAno(prRef) + ": exclua antes as competências posteriores.";
    return "";
}

std::string VerificaExclusaoConvocacao(int prEmp, const std::vector<int> &prCols, int prRef, int prConvocacao) {
    if (TevtFechaEvPerTolvo::EstaFechado(nullptr, prEmp, prRef, false))
        return VerificaExclusaoIntermitente(prEmp, prCols, prRef);
    const auto gravada = ConexaoAtual()->Query(
        "select count(*) from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDREFFN = ? and BDCODCONTTI = ? and "
        "BDDATAPGTOFN is not null" +
            CondicaoColaboradores(prCols),
        {Variant(prEmp), Variant(prRef), Variant(prConvocacao)});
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
    const auto cols = ConexaoAtual()->Query(
        "select FOL.BDCODCOL from QRHF_EMP_TFOLHAINT FOL where " + cond + " order by FOL.BDCODCOL", params);
    ExcluiEventosRemuneracao(cond, params, prRef);
    std::unique_ptr<TFolhaIntermitenteMGR> mgr(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    for (const auto &l : cols.rows)
        mgr->ExcluiCalc(prEmp, l[0].AsInteger(), prConvocacao, prRef, true);
    return int(cols.rows.size());
}

const TTipoDeFolha &TipoDeFolhaIntermitente() {
    static const TFolhaIntermitenteTipo tipo;
    return tipo;
}

} // namespace folha
