#include "payroll/vacation/uFeriasGravadas.h"

#include "payroll/uPaginasDeColaboradores.h"
#include "payroll/vacation/uFeriasGravacaoMGR.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace folha {

namespace uFeriasGravadas {

//! A column of the current row as an amount: 0 when the row has no such column or it is null (the
//! tables of a vacation gain columns as the recording stores more of it).
Currency Valor(TDAOFactory &q, const char *prColuna) {
    if (q.FindField(prColuna) < 0 || q.FN(prColuna).IsNull())
        return Currency();
    return q.FN(prColuna).AsCurrency();
}

TDateTime Data(TDAOFactory &q, const char *prColuna) {
    if (q.FindField(prColuna) < 0 || q.FN(prColuna).IsNull())
        return TDateTime();
    return q.FN(prColuna).AsDateTime();
}

//! The key of a stored vacation.
struct TChave {
    int emp = 0, col = 0;
    TDateTime ini;
    int cod = 0;
    std::vector<Variant> Params() const { return {Variant(emp), Variant(col), Variant(ini), Variant(cod)}; }
};

const char *const CondicaoChave = "BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ?";

//! The vacations the calculation stored (a record with items); "F" is QRH_EMP_TFERIAS.
const char *const Calculadas = "exists (select 1 from QRHF_EMP_TVERBAFE I where I.BDCODEMP = F.BDCODEMP and "
                               "I.BDCODCOL = F.BDCODCOL and I.BDINIPERAQUISFE = F.BDINIPERAQUISFE and "
                               "I.BDCODFE = F.BDCODFE)";

//! The receipt's header (without items and months) of the vacation on the current row of a select of F.*
//! with the employee's name, pay type, class and intermittent flag.
Holerite Cabecalho(TDAOFactory &f) {
    Holerite h;
    h.codcol = f.FN("BDCODCOL").AsInteger();
    h.nome = f.FN("BDNOMCOL").AsString();
    h.tipo = TipoDoContrato(f.FN("BDTIPOCOL").AsInteger(), f.FN("BDCLASSECOL").AsInteger(),
                            UpperCase(f.FN("BDINTERMITENTE").AsString()) == "TRUE");
    h.base_inss = Valor(f, "BDBASEINSSFE");
    // The IRRF base as the normal payroll shows it, the taxable income before deductions (where the
    // calculation stored it); the base after INSS and the dependants, which the table was applied to, apart.
    h.base_irrf_liquida = Valor(f, "BDBASEIRFE");
    const Currency bruta = Valor(f, "BDBASEIRBRUTARED");
    h.base_irrf = bruta.IsZero() ? *h.base_irrf_liquida : bruta;
    h.base_fgts = Valor(f, "BDBASEFGTSFE");
    h.fgts = Valor(f, "BDVALORFGTSFE");

    FeriasHolerite fe;
    fe.aquisitivo_inicio = f.FN("BDINIPERAQUISFE").AsDateTime();
    fe.aquisitivo_fim = Data(f, "BDFIMPERAQUISFE");
    fe.inicio = Data(f, "BDINIPERGOZOFE");
    fe.fim = Data(f, "BDFIMPERGOZOFE");
    fe.pagamento = Data(f, "BDDATAPAGFE");
    fe.dias = f.FN("BDQTDGOZOFE").IsNull() ? 0 : f.FN("BDQTDGOZOFE").AsInteger();
    fe.abono_dias = f.FN("BDQTDABONOFE").IsNull() ? 0 : f.FN("BDQTDABONOFE").AsInteger();
    fe.base_fgts_13 = Valor(f, "BDBFGTS13");
    fe.fgts_13 = Valor(f, "BDFGTS13");
    h.ferias = std::move(fe);
    return h;
}

//! The columns of a receipt's items, in the order they print (the items of "I" with their register "V").
const char *const ColunasItens = "I.BDCODVER, I.BDREFVFE, I.BDVALVFE, V.BDDESCVER, V.BDTIPOCODVER, V.BDCLAVER";

//! Adds the item on the current row (ColunasItens) to the receipt, with its earnings, discounts and taxes.
void SomaItem(Holerite &h, TDAOFactory &q) {
    ItemHolerite i;
    i.verba = q.FN("BDCODVER").AsInteger();
    i.descricao = q.FN("BDDESCVER").AsString();
    const int tipo = q.FN("BDTIPOCODVER").AsInteger();
    const std::string classe = q.FN("BDCLAVER").AsString();
    i.natureza = NaturezaDaVerba(tipo, classe);
    i.referencia = Valor(q, "BDREFVFE");
    i.valor = Valor(q, "BDVALVFE");
    if (tipo == 0)
        h.proventos += i.valor;
    else if (tipo == 1)
        h.descontos += i.valor;
    // The vacation's own INSS and IRRF items carry its taxes.
    if (classe.rfind("9.010.0", 0) == 0)
        h.inss += i.valor;
    else if (classe.rfind("9.010.1", 0) == 0)
        h.irrf += i.valor;
    h.itens.push_back(std::move(i));
}

//! Adds the payroll month on the current row of a select of QRH_EMP_TFERIASREF to the receipt.
void SomaMes(Holerite &h, TDAOFactory &q) {
    h.ferias->meses.push_back({q.FN("BDREFFE").AsInteger(), Valor(q, "BDDIASFERFE"), Valor(q, "BDVALORINSSRFE"),
                               Valor(q, "BDVALORIRRFE"), Valor(q, "BDVALORFGTSRFE")});
}

//! The receipt of the vacation on the current row of a select of F.* with the employee's name, pay
//! type, class and intermittent flag.
Holerite Recibo(TDAOFactory &f) {
    Holerite h = Cabecalho(f);
    const TChave k{f.FN("BDCODEMP").AsInteger(), h.codcol, h.ferias->aquisitivo_inicio, f.FN("BDCODFE").AsInteger()};
    {
        TSQLMGR::Emprestimo q;
        q->CommandText(std::string("select ") + ColunasItens +
                           " from QRHF_EMP_TVERBAFE I join VW_QRH_BASE_TVERBAS_REF V on (V.BDCODVER = I.BDCODVER) "
                           "where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDINIPERAQUISFE = ? and I.BDCODFE = ? "
                           "order by V.BDORDEMVER, I.BDCODVER",
                       k.Params());
        for (; !q->Eof(); q->Next())
            SomaItem(h, *q);
    }
    h.liquido = h.proventos - h.descontos;
    {
        TSQLMGR::Emprestimo q;
        q->CommandText(std::string("select * from QRH_EMP_TFERIASREF where ") + CondicaoChave + " order by BDREFFE",
                       k.Params());
        for (; !q->Eof(); q->Next())
            SomaMes(h, *q);
    }
    return h;
}

const char *const SelectCabecalho =
    "select F.*, C.BDNOMCOL, C.BDTIPOCOL, C.BDCLASSECOL, C.BDINTERMITENTE from QRH_EMP_TFERIAS F "
    "join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) ";

//! The first and last day of enjoyment a reading covers: the selection's month, or the one day asked.
struct GozoLido {
    TDateTime de, ate;
};
GozoLido Gozo(const SelecaoFolha &s, TDateTime prInicio) {
    if (!prInicio.IsNull())
        return {prInicio, prInicio};
    const int ano = s.competencia / 100, mes = s.competencia % 100;
    return {TDateTime::EncodeDate(ano, mes, 1), TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes))};
}

//! The stored vacations ("F") of the company of a reading whose enjoyment starts in the days read, of the
//! employees in a range of codes; bound by ParamsDaFaixa.
const std::string &FiltroDaFaixa() {
    static const std::string filtro = std::string("F.BDCODEMP = ? and F.BDINIPERGOZOFE between ? and ? and "
                                                  "F.BDCODCOL between ? and ? and ") +
                                      Calculadas;
    return filtro;
}
std::vector<Variant> ParamsDaFaixa(const SelecaoFolha &s, const GozoLido &g, int de, int ate) {
    return {Variant(s.empresa), Variant(g.de), Variant(g.ate), Variant(de), Variant(ate)};
}

//! Goes through the stored vacations of a reading a page at a time: prLe(de, ate) reads every vacation
//! of the reading of the employees in [de, ate], at most prPagina of them unless one employee alone has
//! more, in employee order.
void PercorrePaginas(const SelecaoFolha &s, const GozoLido &g, int prPagina,
                     const std::function<void(int de, int ate)> &prLe) {
    const int pagina = std::max(prPagina, 1);
    const std::string sql = "select first " + std::to_string(pagina) + " F.BDCODCOL from QRH_EMP_TFERIAS F where " +
                            FiltroDaFaixa() + " order by F.BDCODEMP, F.BDCODCOL";
    PercorreFaixasDeColaboradores(s, pagina, [&](int de, int ate) -> std::optional<int> {
        // The first vacations of the range along the key: a whole page ends before its last employee, whose
        // vacations may go on past it, unless he alone fills it.
        const TQueryResult r = ConexaoAtual()->Query(sql, ParamsDaFaixa(s, g, de, ate));
        if (r.rows.size() < static_cast<size_t>(pagina)) {
            if (!r.rows.empty())
                prLe(de, ate);
            return std::nullopt;
        }
        const int primeiro = r.rows.front()[0].AsInteger(), ultimo = r.rows.back()[0].AsInteger();
        const int fim = primeiro == ultimo ? ultimo : ultimo - 1;
        prLe(de, fim);
        return fim;
    });
}

//! Walks the headers of the stored vacations of the selection that start in the days read, in employee and
//! start order, a page at a time.
template <class F> void PercorreCabecalhos(const SelecaoFolha &s, const GozoLido &g, int prPagina, F prVisita) {
    PercorrePaginas(s, g, prPagina, [&](int de, int ate) {
        TSQLMGR::Emprestimo q;
        q->CommandText(std::string(SelectCabecalho) + "where " + FiltroDaFaixa() +
                           " order by F.BDCODCOL, F.BDINIPERGOZOFE",
                       ParamsDaFaixa(s, g, de, ate));
        for (; !q->Eof(); q->Next()) {
            const int col = q->FN("BDCODCOL").AsInteger();
            if (s.todos || std::binary_search(s.colaboradores.begin(), s.colaboradores.end(), col))
                prVisita(*q);
        }
    });
}

//! A stored vacation of a page by its employee, acquisition period's start (in days) and code.
using ChaveDaPagina = std::tuple<int, double, int>;

//! The receipts of a page of stored vacations, read with one query per part (headers, items, months,
//! postings) for the whole page.
struct PaginaDeRecibos {
    std::vector<Holerite> recibos;
    std::map<ChaveDaPagina, size_t> posicao; //!< a receipt's place in `recibos`
    Currency debito, credito;                //!< the page's postings

    Holerite *Recibo(int prCol, TDateTime prIni, int prCod) {
        const auto p = posicao.find({prCol, prIni.Days(), prCod});
        return p == posicao.end() ? nullptr : &recibos[p->second];
    }
};

PaginaDeRecibos LePaginaDeRecibos(const SelecaoFolha &s, const GozoLido &g, int de, int ate) {
    PaginaDeRecibos p;
    const std::vector<Variant> faixa = ParamsDaFaixa(s, g, de, ate);
    {
        TSQLMGR::Emprestimo q;
        q->CommandText(std::string(SelectCabecalho) + "where " + FiltroDaFaixa() +
                           " order by F.BDCODCOL, F.BDINIPERGOZOFE",
                       faixa);
        for (; !q->Eof(); q->Next()) {
            const int col = q->FN("BDCODCOL").AsInteger();
            if (!s.todos && !std::binary_search(s.colaboradores.begin(), s.colaboradores.end(), col))
                continue;
            p.posicao[{col, q->FN("BDINIPERAQUISFE").AsDateTime().Days(), q->FN("BDCODFE").AsInteger()}] =
                p.recibos.size();
            p.recibos.push_back(Cabecalho(*q));
        }
    }
    if (p.recibos.empty())
        return p;
    const std::string juncao = " on (X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL and X.BDINIPERAQUISFE = "
                               "F.BDINIPERAQUISFE and X.BDCODFE = F.BDCODFE)";
    {
        TSQLMGR::Emprestimo q;
        q->CommandText(std::string("select F.BDCODCOL, F.BDINIPERAQUISFE, F.BDCODFE, ") + ColunasItens +
                           " from QRH_EMP_TFERIAS F join QRHF_EMP_TVERBAFE I on (I.BDCODEMP = F.BDCODEMP and "
                           "I.BDCODCOL = F.BDCODCOL and I.BDINIPERAQUISFE = F.BDINIPERAQUISFE and I.BDCODFE = "
                           "F.BDCODFE) join VW_QRH_BASE_TVERBAS_REF V on (V.BDCODVER = I.BDCODVER) where " +
                           FiltroDaFaixa() +
                           " order by F.BDCODCOL, F.BDINIPERAQUISFE, F.BDCODFE, V.BDORDEMVER, I.BDCODVER",
                       faixa);
        for (; !q->Eof(); q->Next())
            if (Holerite *h = p.Recibo(q->FN("BDCODCOL").AsInteger(), q->FN("BDINIPERAQUISFE").AsDateTime(),
                                       q->FN("BDCODFE").AsInteger()))
                SomaItem(*h, *q);
    }
    for (Holerite &h : p.recibos)
        h.liquido = h.proventos - h.descontos;
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select X.* from QRH_EMP_TFERIAS F join QRH_EMP_TFERIASREF X" + juncao + " where " +
                           FiltroDaFaixa() + " order by X.BDCODCOL, X.BDINIPERAQUISFE, X.BDCODFE, X.BDREFFE",
                       faixa);
        for (; !q->Eof(); q->Next())
            if (Holerite *h = p.Recibo(q->FN("BDCODCOL").AsInteger(), q->FN("BDINIPERAQUISFE").AsDateTime(),
                                       q->FN("BDCODFE").AsInteger()))
                SomaMes(*h, *q);
    }
    // The entries posted for each vacation, through its links, each entry once per vacation: the ledger
    // reached by key from them ("L.BDCHAVE in (select ...)" would read the whole ledger).
    std::vector<Variant> duas = faixa;
    duas.insert(duas.end(), faixa.begin(), faixa.end());
    const auto vinculos = [&](const char *prTabela) {
        return std::string("select X.BDCHAVE, X.BDCODCOL, X.BDINIPERAQUISFE, X.BDCODFE from ") + prTabela +
               " X join QRH_EMP_TFERIAS F" + juncao + " where " + FiltroDaFaixa();
    };
    for (const auto &r :
         ConexaoAtual()
             ->Query("select K.BDCODCOL, K.BDINIPERAQUISFE, K.BDCODFE, coalesce(sum(L.BDDEBITO), 0), "
                     "coalesce(sum(L.BDCREDITO), 0) from (" +
                         vinculos("TOL_QRHF_EMP_TCALC_FER") + " union " + vinculos("TOL_QRHF_EMP_TVERBA_FER") +
                         ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) group by "
                         "K.BDCODCOL, K.BDINIPERAQUISFE, K.BDCODFE",
                     duas)
             .rows)
        if (p.Recibo(r[0].AsInteger(), r[1].AsDateTime(), r[2].AsInteger())) {
            p.debito += r[3].AsCurrency();
            p.credito += r[4].AsCurrency();
        }
    ContaDependentesIR(s, p.recibos);
    return p;
}

//! The key of the employee's stored vacation that starts on the day.
std::optional<TChave> ChaveDoInicio(int prEmp, int prCol, TDateTime prInicio) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select F.BDINIPERAQUISFE, F.BDCODFE from QRH_EMP_TFERIAS F where F.BDCODEMP = ? and "
                   "F.BDCODCOL = ? and F.BDINIPERGOZOFE = ? and " +
                       std::string(Calculadas),
                   {Variant(prEmp), Variant(prCol), Variant(prInicio)});
    if (q->Eof())
        return std::nullopt;
    return TChave{prEmp, prCol, q->FN("BDINIPERAQUISFE").AsDateTime(), q->FN("BDCODFE").AsInteger()};
}

class TFeriasTipo final : public TTipoDeFolha {
public:
    std::string Nome() const override { return "ferias"; }
    std::string Descricao() const override { return "férias"; }
    bool Feminino() const override { return true; }
    bool Plural() const override { return true; }
    // A vacation is calculated one employee and one schedule at a time, by its own command.
    TCalculo *CriaCalculo(TComponent *) const override { return nullptr; }
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        const SelecaoFolha s{prRef, prEmp, true, {}};
        PercorreCabecalhos(s, Gozo(s, TDateTime()), PaginaDeFerias, [&](TDAOFactory &q) {
            const int col = q.FN("BDCODCOL").AsInteger();
            if (col >= prDe && col <= prAte)
                r.insert(col);
        });
        return r;
    }
    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        return LeFeriasGravadas(prSelecao, prVisita);
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override { return ContaFeriasGravadas(prSelecao); }
    std::string VerificaExclusao(int, const std::vector<int> &, int) const override {
        return "As férias se excluem uma a uma: informe --colaborador e --inicio (o primeiro dia de gozo).";
    }
    void Exclui(int, const std::vector<int> &, int) const override {}
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return ConexaoAtual()
            ->Query(std::string("select count(*) from QRH_EMP_TFERIAS F where F.BDCODEMP = ? and "
                                "F.BDDATAPAGFE between ? and ? and ") +
                        Calculadas,
                    {Variant(prEmp), Variant(PrimeiroDiaMes(prDe)), Variant(UltimoDiaMes(prAte))})
            .rows.at(0)
            .at(0)
            .AsInteger();
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TFeriasGravacaoMGR::CreateMgr(nullptr, true));
    }
    //! The entries of the vacations paid in the months, through their links.
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        TLancamentosGravados t;
        TSQLMGR::Emprestimo q;
        q->CommandText("select count(*) N, coalesce(sum(L.BDDEBITO), 0) D, coalesce(sum(L.BDCREDITO), 0) C from "
                       "QSUC_EMPRESAS_TLAN L where L.BDCHAVE in (select K.BDCHAVE from TOL_QRHF_EMP_TCALC_FER K join "
                       "QRH_EMP_TFERIAS F on (F.BDCODEMP = K.BDCODEMP and F.BDCODCOL = K.BDCODCOL and "
                       "F.BDINIPERAQUISFE = K.BDINIPERAQUISFE and F.BDCODFE = K.BDCODFE) where F.BDCODEMP = ? and "
                       "F.BDDATAPAGFE between ? and ? union select K.BDCHAVE from TOL_QRHF_EMP_TVERBA_FER K join "
                       "QRH_EMP_TFERIAS F on (F.BDCODEMP = K.BDCODEMP and F.BDCODCOL = K.BDCODCOL and "
                       "F.BDINIPERAQUISFE = K.BDINIPERAQUISFE and F.BDCODFE = K.BDCODFE) where F.BDCODEMP = ? and "
                       "F.BDDATAPAGFE between ? and ?)",
                       {Variant(prEmp), Variant(PrimeiroDiaMes(prDe)), Variant(UltimoDiaMes(prAte)), Variant(prEmp),
                        Variant(PrimeiroDiaMes(prDe)), Variant(UltimoDiaMes(prAte))});
        t.lancamentos = q->FN("N").AsInteger();
        t.debito = q->FN("D").AsCurrency();
        t.credito = q->FN("C").AsCurrency();
        return t;
    }
};

} // namespace uFeriasGravadas

using namespace uFeriasGravadas;

TotaisFolha LeFeriasGravadas(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita, TDateTime prInicio,
                             int prPagina) {
    TotaisFolha t;
    const GozoLido g = Gozo(prSelecao, prInicio);
    PercorrePaginas(prSelecao, g, prPagina, [&](int de, int ate) {
        const PaginaDeRecibos p = LePaginaDeRecibos(prSelecao, g, de, ate);
        t.debito += p.debito;
        t.credito += p.credito;
        for (const Holerite &h : p.recibos) {
            t.Soma(h);
            if (prVisita)
                prVisita(h);
        }
    });
    return t;
}

int ContaFeriasGravadas(const SelecaoFolha &prSelecao) {
    int n = 0;
    PercorreCabecalhos(prSelecao, Gozo(prSelecao, TDateTime()), PaginaDeFerias, [&](TDAOFactory &) { ++n; });
    return n;
}

std::optional<Holerite> LeFeriasGravada(int prEmp, int prCol, TDateTime prInicio) {
    const std::optional<TChave> k = ChaveDoInicio(prEmp, prCol, prInicio);
    if (!k)
        return std::nullopt;
    TSQLMGR::Emprestimo q;
    q->CommandText(std::string(SelectCabecalho) +
                       "where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDINIPERAQUISFE = ? and F.BDCODFE = ?",
                   k->Params());
    std::vector<Holerite> recibo{Recibo(*q)};
    ContaDependentesIR({prInicio.Referencia(), prEmp, false, {prCol}}, recibo);
    return recibo.front();
}

std::string VerificaExclusaoFerias(int prEmp, int prCol, TDateTime prInicio) {
    const std::optional<TChave> k = ChaveDoInicio(prEmp, prCol, prInicio);
    if (!k)
        return "Não há férias gravadas do colaborador " + std::to_string(prCol) + " da empresa " +
               std::to_string(prEmp) + " começando em " + GetParseToStr(prInicio, TTypeFormatoData::DDMMYYYY_SEP) +
               ".";
    // A normal payroll that read the vacation's month must go first, or it would keep what no longer is;
    // it is calculated again afterwards. A month stored before the vacation (its items hold none of the
    // normal-payroll counterparts of the vacation's items of the month) paid the month as worked and
    // stays right without the vacation: the vacation, stored over it, may go.
    // A month paid per service taker is stored as its shares: their items stand for the month's.
    const auto lidos = [](const char *prItens, const char *prRef) {
        return std::string("(select count(*) from QRHF_EMP_TVERBARFE V join ") + prItens +
               " I on (I.BDCODEMP = V.BDCODEMP and I.BDCODCOL = V.BDCODCOL and I." + prRef +
               " = V.BDREFFE and I.BDCODVER = V.BDCODVERFN) where V.BDCODEMP = R.BDCODEMP and V.BDCODCOL = "
               "R.BDCODCOL and V.BDINIPERAQUISFE = R.BDINIPERAQUISFE and V.BDCODFE = R.BDCODFE and V.BDREFFE = "
               "R.BDREFFE)";
    };
    const auto itens = [](const char *prItens, const char *prRef) {
        return std::string("(select count(*) from ") + prItens +
               " I where I.BDCODEMP = R.BDCODEMP and I.BDCODCOL = "
               "R.BDCODCOL and I." +
               prRef + " = R.BDREFFE)";
    };
    TSQLMGR::Emprestimo q;
    q->CommandText(
        "select R.BDREFFE, (select count(*) from QRHF_EMP_TVERBARFE V where V.BDCODEMP = R.BDCODEMP and "
        "V.BDCODCOL = R.BDCODCOL and V.BDINIPERAQUISFE = R.BDINIPERAQUISFE and V.BDCODFE = R.BDCODFE and "
        "V.BDREFFE = R.BDREFFE and coalesce(V.BDCODVERFN, 0) <> 0) ESPELHOS, " +
            lidos("QRHF_EMP_TVERBAFN", "BDREFFN") + " + " + lidos("QRHF_EMP_TVERBATOMADOR", "BDREFTOMADOR") +
            " LIDOS, " + itens("QRHF_EMP_TVERBAFN", "BDREFFN") + " + " +
            itens("QRHF_EMP_TVERBATOMADOR", "BDREFTOMADOR") +
            " ITENS from QRH_EMP_TFERIASREF R where R.BDCODEMP = ? and R.BDCODCOL = ? and R.BDINIPERAQUISFE = ? "
            "and R.BDCODFE = ? and (exists (select 1 from QRHF_EMP_TFOLHANORMAL N where N.BDCODEMP = R.BDCODEMP and "
            "N.BDCODCOL = R.BDCODCOL and N.BDREFFN = R.BDREFFE and N.BDTAGFN is null) or exists (select 1 from "
            "QRHF_EMP_TFOLHATOMADOR T where T.BDCODEMP = R.BDCODEMP and T.BDCODCOL = R.BDCODCOL and "
            "T.BDREFTOMADOR = R.BDREFFE and T.BDTAGFT is null)) order by R.BDREFFE",
        k->Params());
    for (; !q->Eof(); q->Next()) {
        if (q->FN("ITENS").AsInteger() > 0 && q->FN("ESPELHOS").AsInteger() > 0 && q->FN("LIDOS").AsInteger() == 0)
            continue;
        const int ref = q->FN("BDREFFE").AsInteger();
        return "A folha normal de " + MesAnoTexto(ref) + " do colaborador " + std::to_string(prCol) +
               " já foi calculada com estas férias: exclua-a antes; excluídas as férias, calcule-a de novo.";
    }
    return {};
}

int ExcluiFerias(int prEmp, int prCol, TDateTime prInicio) {
    const std::optional<TChave> k = ChaveDoInicio(prEmp, prCol, prInicio);
    if (!k)
        return 0;
    TSQLMGR::Emprestimo q;
    // The 13th-salary advance the vacation paid, stored in the month of its payment (its accounting goes
    // with it), and the collective row; the record takes its items, months, alimony, bases and accounting.
    q->CommandText("delete from QRHF_EMP_TA13SAL A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDCALCFERA13 = "
                   "'TRUE' and exists (select 1 from QRH_EMP_TFERIAS F where F.BDCODEMP = A.BDCODEMP and "
                   "F.BDCODCOL = A.BDCODCOL and F.BDINIPERAQUISFE = ? and F.BDCODFE = ? and F.BDCALCA13FE = 'TRUE' "
                   "and A.BDREFA13 = extract(year from F.BDDATAPAGFE) * 100 + extract(month from F.BDDATAPAGFE))",
                   k->Params(), TExecuteAs::eaExecute);
    q->CommandText(std::string("delete from QRH_EMP_TFERIAS_COLETIVAS where ") + CondicaoChave, k->Params(),
                   TExecuteAs::eaExecute);
    q->CommandText(std::string("delete from QRHF_EMP_TVERBARFE where ") + CondicaoChave, k->Params(),
                   TExecuteAs::eaExecute);
    q->CommandText(std::string("delete from QRH_EMP_TFERIASREF where ") + CondicaoChave, k->Params(),
                   TExecuteAs::eaExecute);
    q->CommandText(std::string("delete from QRH_EMP_TFERIAS where ") + CondicaoChave, k->Params(),
                   TExecuteAs::eaExecute);
    return 1;
}

const TTipoDeFolha &TipoDeFolhaFerias() {
    static const TFeriasTipo tipo;
    return tipo;
}

TFeriasNoBanco FeriasNoBanco(int prEmp, int prCol, TDateTime prInicioPeriodo, int prCodFe) {
    const Variant emp(prEmp), col(prCol), ini(prInicioPeriodo), cod(prCodFe);
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N, (select count(*) from QRHF_EMP_TVERBAFE I where I.BDCODEMP = ? and "
                   "I.BDCODCOL = ? and I.BDINIPERAQUISFE = ? and I.BDCODFE = ?) I from QRH_EMP_TFERIAS where "
                   "BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ?",
                   {emp, col, ini, cod, emp, col, ini, cod});
    return {q->FN("N").AsInteger() > 0, q->FN("I").AsInteger()};
}

std::vector<TFeriasNoBanco> FeriasNoBancoDoLote(int prEmp, const std::vector<TFeriasDoColaborador> &prFerias) {
    std::vector<TFeriasNoBanco> gravadas(prFerias.size());
    if (prFerias.empty())
        return gravadas;
    std::vector<int> cols;
    TDateTime primeiro = prFerias.front().inicioPeriodo, ultimo = primeiro;
    for (const TFeriasDoColaborador &f : prFerias) {
        cols.push_back(f.col);
        primeiro = std::min(primeiro, f.inicioPeriodo);
        ultimo = std::max(ultimo, f.inicioPeriodo);
    }
    // The employees' vacations of periods starting between the first and the last asked, each with its
    // item count (an item has its vacation record: the items' foreign key); the ones asked are picked out
    // below. The periods' bounds keep the counts to a few periods an employee, not his whole history.
    TSQLMGR::Emprestimo q;
    q->CommandText("select F.BDCODCOL, F.BDINIPERAQUISFE, F.BDCODFE, (select count(*) from QRHF_EMP_TVERBAFE I "
                   "where I.BDCODEMP = F.BDCODEMP and I.BDCODCOL = F.BDCODCOL and I.BDINIPERAQUISFE = "
                   "F.BDINIPERAQUISFE and I.BDCODFE = F.BDCODFE) I from QRH_EMP_TFERIAS F where F.BDCODEMP = ? and "
                   "F.BDINIPERAQUISFE between ? and ? and " +
                       CondicaoDosCodigos(cols, "F.BDCODCOL"),
                   {Variant(prEmp), Variant(primeiro), Variant(ultimo)});
    std::map<std::tuple<int, int, int>, int> itens;
    for (q->First(); !q->Eof(); q->Next())
        itens[{q->FN("BDCODCOL").AsInteger(), q->FN("BDINIPERAQUISFE").AsDateTime().YYYYMMDD(),
               q->FN("BDCODFE").AsInteger()}] = q->FN("I").AsInteger();
    for (size_t k = 0; k < prFerias.size(); ++k) {
        const auto achada = itens.find({prFerias[k].col, prFerias[k].inicioPeriodo.YYYYMMDD(), prFerias[k].codFe});
        if (achada != itens.end())
            gravadas[k] = {true, achada->second};
    }
    return gravadas;
}

bool FeriasPagaramAdiantamento13(int prEmp, int prCol, TDateTime prInicioPeriodo, int prCodFe) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N from QRHF_EMP_TVERBAFE I join QRH_BASE_TVERBAS V on (V.BDCODVER = I.BDCODVER) "
                   "where I.BDCODEMP = ? and I.BDCODCOL = ? and I.BDINIPERAQUISFE = ? and I.BDCODFE = ? and "
                   "V.BDCLAVER starting with '4'",
                   {Variant(prEmp), Variant(prCol), Variant(prInicioPeriodo), Variant(prCodFe)});
    return q->FN("N").AsInteger() > 0;
}

std::unique_ptr<TSQLMGR> ItensDasFeriasGravadas(int prEmp, int prCol, TDateTime prInicioPeriodo, int prCodFe) {
    std::unique_ptr<TSQLMGR> itens(TSQLMGR::CreateMgr(nullptr));
    itens->CommandText("select * from QRHF_EMP_TVERBAFE where BDCODEMP = ? and BDCODCOL = ? and "
                       "BDINIPERAQUISFE = ? and BDCODFE = ?",
                       {Variant(prEmp), Variant(prCol), Variant(prInicioPeriodo), Variant(prCodFe)});
    return itens;
}

} // namespace folha
