#include "payroll/uHoleritesGravados.h"
#include "payroll/uPaginasDeColaboradores.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <tuple>

namespace folha {

namespace holerites_gravados {

std::string TextoDoNumero(int n) { return std::to_string(n); }

Currency M(const Variant &v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

//! Employees a page of the reading holds: the memory of a reading is a page's, whatever the month.
constexpr int Pagina = 500;

//! A page of the month's payslips with `colunas`: the first ones of a range of codes, walked in the order
//! of the header's index (the order names all its columns, so that the page stops at its last row
//! instead of sorting the rest of the month). A payslip whose contract is gone still takes its place in
//! the page (its C.BDCODCOL is null), and is then left out.
std::string PaginaDeCabecalhos(const TabelasDaFolha &t, const std::string &colunas) {
    return "select F.BDCODCOL, C.BDCODCOL" + colunas + " from (select first 500 * from " + t.cabecalho +
           " where BDCODEMP = ? and " + t.mes + " = ? and BDCODCOL between ? and ?" + t.termo + t.cabecalho_termo +
           " order by " + t.ordem +
           ") F left join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) order by "
           "F.BDCODCOL";
}
static_assert(Pagina == 500, "the page size is written in the selects");

std::string SqlCabecalhos(const TabelasDaFolha &t) {
    return PaginaDeCabecalhos(t, ", C.BDNOMCOL, C.BDTIPOCOL, C.BDCLASSECOL, C.BDINTERMITENTE, " + t.bases +
                                     (t.liquido.empty() ? "" : ", " + t.liquido) +
                                     (t.avos.empty() ? "" : ", " + t.avos) +
                                     (t.base_irrf_liquida.empty() ? "" : ", " + t.base_irrf_liquida));
}

// The dependants for IR of a page's employees in the payroll's month.
const char SqlDependentes[] =
    "select BDCODCOL, count(*) from QRH_EMP_TDEP where BDCODEMP = ? and BDCODCOL between ? and ? "
    "and upper(BDDEPIRDPN) = 'TRUE' and (BDREFIRDPN is null or BDREFIRDPN <= ?) group by BDCODCOL";

// The stored items of a page, put in the register's order in memory: the register is read once per reading.
std::string SqlItens(const TabelasDaFolha &t) {
    return "select BDCODCOL, BDCODVER, " + t.item_referencia + ", " + t.item_valor + " from " + t.itens +
           " where BDCODEMP = ? and " + t.mes + " = ? and BDCODCOL between ? and ?" + t.termo;
}
const char SqlCadastroVerbas[] = "select BDCODVER, BDDESCVER, BDCLAVER, BDORDEMVER from QRH_BASE_TVERBAS";
// The kind of each item in force in the payroll's month.
const char SqlTiposVerbas[] =
    "select R.BDCODVER, R.BDTIPOCODVER from QRH_BASE_TVERBAS_REF R where R.BDREFVER = "
    "(select max(Q.BDREFVER) from QRH_BASE_TVERBAS_REF Q where Q.BDCODVER = R.BDCODVER and Q.BDREFVER <= ?)";

//! The keys (and employees) of the entries posted for stored results (net pay, pay items and FGTS), each
//! entry once: the links' rows of the company that meet `condicao`. The entries are reached by their key
//! from these: an "in (select ...)" would read the whole ledger.
std::string Vinculos(const TabelasDaFolha &t, const std::string &condicao) {
    std::string vinculos;
    for (const char *tabela : {"TOL_QRHF_EMP_TCALC_", "TOL_QRHF_EMP_TVERBA_", "TOL_QRHF_EMP_TFGTS_"})
        vinculos += std::string(vinculos.empty() ? "" : " union ") + "select BDCHAVE, BDCODCOL from " + tabela +
                    t.vinculos + " where BDCODEMP = ? and " + condicao;
    return vinculos;
}

// The entries of a page of employees, by employee.
std::string SqlContabil(const TabelasDaFolha &t) {
    return "select K.BDCODCOL, sum(L.BDDEBITO), sum(L.BDCREDITO) from (" +
           Vinculos(t, t.mes + " = ? and BDCODCOL between ? and ?" + t.termo) +
           ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) group by K.BDCODCOL";
}

//! The bound values of a range: company, month, first and last code.
std::vector<Variant> Faixa(const SelecaoFolha &s, int de, int ate) {
    return {Variant(s.empresa), Variant(s.competencia), Variant(de), Variant(ate)};
}

//! Whether the selection asks for the employee (a page may hold others between the listed ones).
bool Pedido(const SelecaoFolha &s, int codcol) {
    return s.todos || std::binary_search(s.colaboradores.begin(), s.colaboradores.end(), codcol);
}

void PercorreFaixas(const SelecaoFolha &s, const std::function<std::optional<int>(int de, int ate)> &pagina) {
    PercorreFaixasDeColaboradores(s, Pagina, pagina);
}

} // namespace holerites_gravados

void PercorreFaixasDeColaboradores(const SelecaoFolha &s, int prPagina,
                                   const std::function<std::optional<int>(int de, int ate)> &pagina) {
    const size_t tamanho = static_cast<size_t>(std::max(prPagina, 1));
    const std::vector<int> &lista = s.colaboradores;
    if (!s.todos && lista.empty())
        return;
    size_t proximo = 0; // the first listed employee not yet read
    int de = s.todos ? INT_MIN : lista.front();
    for (;;) {
        const int ate = s.todos ? INT_MAX : lista[std::min(proximo + tamanho - 1, lista.size() - 1)];
        const std::optional<int> ultimo = pagina(de, ate);
        const int fim = ultimo ? *ultimo : ate;
        if (fim == INT_MAX)
            return;
        if (s.todos) {
            if (!ultimo)
                return;
            de = fim + 1;
            continue;
        }
        while (proximo < lista.size() && lista[proximo] <= fim)
            ++proximo;
        if (proximo == lista.size())
            return;
        de = lista[proximo];
    }
}

TotaisFolha LePorPaginasDeColaboradores(const SelecaoFolha &prSelecao, const std::set<int> &prColaboradores,
                                        const std::function<TotaisFolha(const SelecaoFolha &)> &prLe, int prPagina) {
    TotaisFolha totais;
    SelecaoFolha pagina = prSelecao;
    pagina.todos = false;
    pagina.colaboradores.clear();
    const auto le = [&] {
        totais.Soma(prLe(pagina));
        pagina.colaboradores.clear();
    };
    for (int c : prColaboradores) {
        if (!prSelecao.todos && !std::binary_search(prSelecao.colaboradores.begin(), prSelecao.colaboradores.end(), c))
            continue;
        pagina.colaboradores.push_back(c);
        if (pagina.colaboradores.size() == static_cast<size_t>(std::max(prPagina, 1)))
            le();
    }
    if (!pagina.colaboradores.empty())
        le();
    return totais;
}

namespace holerites_gravados {

//! A page read: its payslips (of employees with a contract) and how far it went.
struct PaginaLida {
    std::vector<Holerite> holerites;
    bool cheia = false; //!< a whole page: the range goes on after `ultimo`
    int ultimo = 0;
};

//! Whether the query's rows make a whole page, and the last code they reach.
void Alcance(const TQueryResult &r, PaginaLida &p) {
    p.cheia = r.rows.size() == static_cast<size_t>(Pagina);
    if (!r.rows.empty())
        p.ultimo = r.rows.back()[0].AsInteger();
}

//! The six bases and taxes of a header row, from column `de` on: INSS base, INSS, IRRF base, IRRF, FGTS base, FGTS.
template <class Linha, class H> void LeBases(const Linha &r, size_t de, H &h) {
    h.base_inss = M(r[de]);
    h.inss = M(r[de + 1]);
    h.base_irrf = M(r[de + 2]);
    h.irrf = M(r[de + 3]);
    h.base_fgts = M(r[de + 4]);
    h.fgts = M(r[de + 5]);
}

PaginaLida Cabecalhos(TConexao &con, const TabelasDaFolha &t, const SelecaoFolha &s, int de, int ate) {
    PaginaLida pagina;
    const TQueryResult lidos = con.Query(SqlCabecalhos(t), Faixa(s, de, ate));
    Alcance(lidos, pagina);
    for (const auto &r : lidos.rows) {
        if (r[1].IsNull())
            continue;
        Holerite h;
        h.codcol = r[0].AsInteger();
        h.nome = r[2].AsString();
        // The pay type is the contract's in every kind (an apprentice's 2 % FGTS is read from it); the
        // kind's own name goes apart.
        h.tipo = TipoDoContrato(r[3].IsNull() ? 0 : r[3].AsInteger(), r[4].IsNull() ? 0 : r[4].AsInteger(),
                                !r[5].IsNull() && r[5].AsString() == "TRUE");
        h.folha = t.tipo;
        LeBases(r, 6, h);
        size_t i = 12;
        if (!t.liquido.empty())
            h.liquido = M(r[i++]);
        if (!t.avos.empty()) {
            h.avos = r[i].IsNull() ? 0 : r[i].AsInteger();
            ++i;
        }
        if (!t.base_irrf_liquida.empty())
            h.base_irrf_liquida = M(r[i]);
        pagina.holerites.push_back(std::move(h));
    }
    return pagina;
}

//! A pay item as the payslips show it: the register's description, classification and order, and the
//! kind in force in the month.
struct VerbaDoCadastro {
    std::optional<std::string> descricao;
    std::string classificacao;
    std::optional<int> ordem; //!< none: printed before the ordered ones
    int tipo = 2;             //!< no kind in force: informative
};

//! The register of pay items in the month of the reading.
struct CadastroDeVerbas {
    std::map<int, VerbaDoCadastro> verbas;
    const VerbaDoCadastro &Da(int codigo) const {
        static const VerbaDoCadastro semCadastro;
        const auto v = verbas.find(codigo);
        return v == verbas.end() ? semCadastro : v->second;
    }
};

CadastroDeVerbas LeCadastroDeVerbas(TConexao &con, int competencia) {
    CadastroDeVerbas c;
    for (const auto &r : con.Query(SqlCadastroVerbas).rows) {
        VerbaDoCadastro &v = c.verbas[r[0].AsInteger()];
        if (!r[1].IsNull())
            v.descricao = r[1].AsString();
        v.classificacao = r[2].IsNull() ? "" : r[2].AsString();
        if (!r[3].IsNull())
            v.ordem = r[3].AsInteger();
    }
    for (const auto &r : con.Query(SqlTiposVerbas, {Variant(competencia)}).rows)
        if (!r[1].IsNull())
            c.verbas[r[0].AsInteger()].tipo = r[1].AsInteger();
    return c;
}

//! Items in the register's order (the unordered first, then the code), with their description and
//! nature, and the earnings and discounts they add up to.
void OrdenaItens(const CadastroDeVerbas &cadastro, std::vector<ItemHolerite> &itens, Currency &proventos,
                 Currency &descontos) {
    const auto chave = [&](const ItemHolerite &i) {
        const VerbaDoCadastro &v = cadastro.Da(i.verba);
        return std::make_tuple(v.ordem.has_value(), v.ordem.value_or(0), i.verba);
    };
    std::sort(itens.begin(), itens.end(),
              [&](const ItemHolerite &a, const ItemHolerite &b) { return chave(a) < chave(b); });
    for (ItemHolerite &item : itens) {
        const VerbaDoCadastro &v = cadastro.Da(item.verba);
        item.descricao = v.descricao ? *v.descricao : "Verba " + TextoDoNumero(item.verba);
        item.natureza = NaturezaDaVerba(v.tipo, v.classificacao);
        if (item.natureza == "provento")
            proventos += item.valor;
        else if (item.natureza == "desconto")
            descontos += item.valor;
    }
}

// The shares of the employees of a range of codes, with their taker's name and cost centre.
const char SqlParcelas[] =
    "select F.BDCODCOL, F.BDORDEM, C.BDNOMCOL, C.BDTIPOCOL, C.BDCLASSECOL, C.BDINTERMITENTE, F.BDBINSSFT, F.BDINSSFT, "
    "coalesce(nullif(F.BDBASEIRBRUTARED, 0), F.BDBIRRFFT), F.BDIRRFFT, F.BDBFGTSFT, F.BDFGTSFT "
    "from QRHF_EMP_TFOLHATOMADOR F join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) "
    "where F.BDCODEMP = ? and F.BDREFTOMADOR = ? and F.BDCODCOL between ? and ? and F.BDTAGFT is null "
    "order by F.BDCODCOL, F.BDORDEM";
const char SqlItensParcelas[] =
    "select BDCODCOL, BDORDEM, BDCODVER, BDREFVFT, BDVALVFT from QRHF_EMP_TVERBATOMADOR "
    "where BDCODEMP = ? and BDREFTOMADOR = ? and BDCODCOL between ? and ? and BDVALVFT <> 0";
// The taker rows (the latest entry of each order up to the month) name the taker of each share.
const char SqlTomadores[] =
    "select P.BDCODCOL, P.BDORDEM, coalesce(nullif(trim(TOM.BDNOMETOM), ''), TPCC.BDNOMCTA), TPCC.BDCTALON "
    "from QRHF_EMP_TPREPFN P left join CENTROS_TPCC TPCC on (TPCC.BDCODCENTRO = P.BDCODCENTRO and TPCC.BDCODTPCC = "
    "P.BDCODTPCC) left join QRH_BASE_TCUSTOM TOM on (TOM.BDCODCENTRO = P.BDCODCENTRO and TOM.BDCODTPCC = "
    "P.BDCODTPCC) where P.BDCODEMP = ? and P.BDREFENTRADA <= ? and P.BDCODCOL between ? and ? "
    "order by P.BDCODCOL, P.BDORDEM, P.BDREFENTRADA";

//! The shares' tables of a kind whose month may be stored per service taker; null when it may not.
const TabelasDaFolha *TabelasDasParcelas(const TabelasDaFolha &t) {
    if (t.por_tomador)
        return t.por_tomador;
    return t.tomadores ? &TabelasFolhaTomador() : nullptr;
}

//! The shares of a range of codes in the shares' tables of another kind (the normal payroll's are above).
std::string SqlParcelasDe(const TabelasDaFolha &t) {
    return "select F.BDCODCOL, F.BDORDEM, C.BDNOMCOL, C.BDTIPOCOL, C.BDCLASSECOL, C.BDINTERMITENTE, " + t.bases +
           (t.base_irrf_do_colaborador.empty() ? "" : ", " + t.base_irrf_do_colaborador) + " from " + t.cabecalho +
           " F join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) where F.BDCODEMP = ? "
           "and "
           "F." +
           t.mes + " = ? and F.BDCODCOL between ? and ?" + t.termo + t.cabecalho_termo +
           " order by F.BDCODCOL, F.BDORDEM";
}
std::string SqlItensParcelasDe(const TabelasDaFolha &t) {
    return "select BDCODCOL, BDORDEM, BDCODVER, " + t.item_referencia + ", " + t.item_valor + " from " + t.itens +
           " where BDCODEMP = ? and " + t.mes + " = ? and BDCODCOL between ? and ? and " + t.item_valor + " <> 0" +
           t.termo;
}

//! The payslips of the employees of [de, ate] stored per service taker in the shares' tables `tt`: each the
//! sum of its shares.
std::vector<Holerite> HoleritesPorTomador(TConexao &con, const TabelasDaFolha &tt, const SelecaoFolha &s,
                                          const CadastroDeVerbas &cadastro, int de, int ate) {
    const bool normal = &tt == &TabelasFolhaTomador();
    std::map<int, Holerite> porColaborador;
    std::map<std::pair<int, int>, ParcelaTomadorHolerite> parcelas;
    std::map<int, Currency> baseIRRFDoColaborador; // when every share repeats it
    for (const auto &r : con.Query(normal ? std::string(SqlParcelas) : SqlParcelasDe(tt), Faixa(s, de, ate)).rows) {
        const int col = r[0].AsInteger();
        if (!tt.base_irrf_do_colaborador.empty())
            baseIRRFDoColaborador[col] = std::max(baseIRRFDoColaborador[col], M(r[12]));
        Holerite &h = porColaborador[col];
        h.codcol = col;
        h.nome = r[2].AsString();
        h.tipo = TipoDoContrato(r[3].IsNull() ? 0 : r[3].AsInteger(), r[4].IsNull() ? 0 : r[4].AsInteger(),
                                !r[5].IsNull() && r[5].AsString() == "TRUE");
        ParcelaTomadorHolerite &p = parcelas[{col, r[1].AsInteger()}];
        p.ordem = r[1].AsInteger();
        LeBases(r, 6, p);
    }
    if (porColaborador.empty())
        return {};
    for (const auto &r :
         con.Query(normal ? std::string(SqlItensParcelas) : SqlItensParcelasDe(tt), Faixa(s, de, ate)).rows) {
        const auto p = parcelas.find({r[0].AsInteger(), r[1].AsInteger()});
        if (p != parcelas.end())
            p->second.itens.push_back({r[2].AsInteger(), "", "", M(r[3]), M(r[4])});
    }
    for (const auto &r : con.Query(SqlTomadores, Faixa(s, de, ate)).rows) {
        const auto p = parcelas.find({r[0].AsInteger(), r[1].AsInteger()});
        if (p == parcelas.end())
            continue;
        p->second.tomador = r[2].IsNull() ? "" : Trim(r[2].AsString());
        p->second.centro_custo = r[3].IsNull() ? "" : Trim(r[3].AsString());
    }
    // The payslip is the sum of the shares: figures, and items code by code (references in hours as hours).
    const std::set<int> horas = VerbasComReferenciaEmHoras(s.empresa, s.competencia);
    for (auto &[chave, p] : parcelas) {
        Holerite &h = porColaborador[chave.first];
        OrdenaItens(cadastro, p.itens, p.proventos, p.descontos);
        p.liquido = p.proventos - p.descontos;
        for (const ItemHolerite &i : p.itens) {
            auto item =
                std::find_if(h.itens.begin(), h.itens.end(), [&](const ItemHolerite &x) { return x.verba == i.verba; });
            if (item == h.itens.end())
                h.itens.push_back({i.verba, "", "", i.referencia, i.valor});
            else {
                // The reference of a tax is its rate, the same on every share: it does not add up.
                const bool taxa = cadastro.Da(i.verba).classificacao.rfind("9.010", 0) == 0;
                item->referencia = taxa ? std::max(item->referencia, i.referencia)
                                        : SomaReferencias(item->referencia, i.referencia, horas.count(i.verba) > 0);
                item->valor += i.valor;
            }
        }
        h.base_inss += p.base_inss;
        h.inss += p.inss;
        h.base_irrf += p.base_irrf;
        h.irrf += p.irrf;
        h.base_fgts += p.base_fgts;
        h.fgts += p.fgts;
        h.tomadores.push_back(std::move(p));
    }
    std::vector<Holerite> holerites;
    for (auto &[col, h] : porColaborador) {
        if (const auto b = baseIRRFDoColaborador.find(col); b != baseIRRFDoColaborador.end())
            h.base_irrf = b->second;
        OrdenaItens(cadastro, h.itens, h.proventos, h.descontos);
        h.liquido = h.proventos - h.descontos;
        holerites.push_back(std::move(h));
    }
    return holerites;
}

//! The items of a page's payslips in the register's order, with their earnings, discounts and net.
void Itens(TConexao &con, const TabelasDaFolha &t, const SelecaoFolha &s, const CadastroDeVerbas &cadastro,
           std::vector<Holerite> &pagina) {
    std::map<int, Holerite *> posicao;
    for (Holerite &h : pagina)
        posicao[h.codcol] = &h;
    for (const auto &r : con.Query(SqlItens(t), Faixa(s, pagina.front().codcol, pagina.back().codcol)).rows) {
        const auto p = posicao.find(r[0].AsInteger());
        if (p == posicao.end())
            continue;
        ItemHolerite item;
        item.verba = r[1].AsInteger();
        item.referencia = M(r[2]);
        item.valor = M(r[3]);
        p->second->itens.push_back(std::move(item));
    }
    for (Holerite &h : pagina) {
        OrdenaItens(cadastro, h.itens, h.proventos, h.descontos);
        if (t.liquido.empty())
            h.liquido = h.proventos - h.descontos;
    }
}

//! The accounting of the selected employees of [de, ate].
void SomaContabil(TConexao &con, const TabelasDaFolha &t, const SelecaoFolha &s, int de, int ate, TotaisFolha &totais) {
    if (t.vinculos.empty()) // a kind that posts nothing
        return;
    std::vector<Variant> params;
    for (int i = 0; i < 3; ++i)
        for (const Variant &v : Faixa(s, de, ate))
            params.push_back(v);
    for (const auto &r : con.Query(SqlContabil(t), params).rows)
        if (Pedido(s, r[0].AsInteger())) {
            totais.debito += M(r[1]);
            totais.credito += M(r[2]);
        }
}

} // namespace holerites_gravados

using namespace holerites_gravados;

std::string TipoDoContrato(int tipo_colaborador, int classe, bool intermitente) {
    static const char *const tipos[] = {"mensalista", "diarista", "horista", "comissionado", "horista especial"};
    std::string tipo = tipo_colaborador >= 0 && tipo_colaborador < 5 ? tipos[tipo_colaborador] : "?";
    if (intermitente)
        tipo += ", intermitente";
    if (classe == 2)
        tipo += ", aprendiz";
    if (classe == 7)
        tipo += ", diretor";
    return tipo;
}

std::string NaturezaDaVerba(int tipo_codver, const std::string &classificacao) {
    switch (tipo_codver) {
    case 0:
        return "provento";
    case 1:
        return "desconto";
    default:
        return classificacao.rfind("9.", 0) == 0 ? "base" : "informativo";
    }
}

void TotaisFolha::Soma(const Holerite &h) {
    ++colaboradores;
    proventos += h.proventos;
    descontos += h.descontos;
    liquido += h.liquido;
    inss += h.inss;
    irrf += h.irrf;
    fgts += h.fgts;
}

void ContaDependentesIR(const SelecaoFolha &s, std::vector<Holerite> &pagina) {
    if (pagina.empty())
        return;
    // An employee may have several payslips in a page (two vacations starting in the month): each counts them.
    std::multimap<int, Holerite *> posicao;
    for (Holerite &h : pagina)
        posicao.emplace(h.codcol, &h);
    for (const auto &r : ConexaoAtual()
                             ->Query(SqlDependentes, {Variant(s.empresa), Variant(pagina.front().codcol),
                                                      Variant(pagina.back().codcol), Variant(s.competencia)})
                             .rows) {
        const auto [de, ate] = posicao.equal_range(r[0].AsInteger());
        for (auto p = de; p != ate; ++p)
            p->second->dependentes_ir = r[1].AsInteger();
    }
}

const TabelasDaFolha &TabelasFolhaNormal() {
    static const TabelasDaFolha t{
        "QRHF_EMP_TFOLHANORMAL", "BDREFFN", "", "BDCODEMP, BDREFFN, BDCODCOL",
        // The taxable gross before deductions: the gross base of the IR detail when stored.
        "F.BDBINSSFN, F.BDINSSFN, coalesce(nullif(F.BDBASEIRBRUTARED, 0), F.BDBIRRFFN), F.BDIRRFFN, F.BDBFGTSFN, "
        "F.BDFGTSFN",
        "", "", "QRHF_EMP_TVERBAFN", "BDREFVFN", "BDVALVFN", "FN", "",
        // A complementary payroll's marker on a month without a normal payroll is no payslip.
        " and BDTAGFN is null", true};
    return t;
}

const TabelasDaFolha &TabelasFolhaTomador() {
    static const TabelasDaFolha t{"QRHF_EMP_TFOLHATOMADOR",
                                  "BDREFTOMADOR",
                                  "",
                                  "BDCODEMP, BDREFTOMADOR, BDCODCOL",
                                  "",
                                  "",
                                  "",
                                  "QRHF_EMP_TVERBATOMADOR",
                                  "BDREFVFT",
                                  "BDVALVFT",
                                  "FT",
                                  "",
                                  " and BDTAGFT is null"};
    return t;
}

// The preview's rows carry no month: the request's termination month is theirs. Amounts the preview keeps
// as floating-point numbers are read back at four decimals, as money.
static const TabelasDaFolha &TabelasPreviaRescisaoTomador() {
    static const TabelasDaFolha t{
        "(select T.*, P.BDREFRESCISAOPREV as BDREFFTPR from QRHF_EMP_TFOLTOM_PREV_RESC T join "
        "QRH_EMP_TRESCISAO_PREVIA P on (P.BDCODEMP = T.BDCODEMP and P.BDCODCOL = T.BDCODCOL))",
        "BDREFFTPR", "", "BDCODEMP, BDCODCOL, BDORDEM",
        "F.BDBINSSFTPR, F.BDINSSFTPR, F.BDBIRRFFTPR, F.BDIRRFFTPR, F.BDBFGTSFTPR, F.BDFGTSFTPR", "", "",
        "(select V.BDCODEMP, V.BDCODCOL, V.BDORDEM, V.BDCODVER, cast(V.BDREFVFTPR as numeric(18,4)) as BDREFVFTPR, "
        "cast(V.BDVALVFTPR as numeric(18,4)) as BDVALVFTPR, P.BDREFRESCISAOPREV as BDREFFTPR from "
        "QRHF_EMP_TVERBAFT_PREV_RESC V join QRH_EMP_TRESCISAO_PREVIA P on (P.BDCODEMP = V.BDCODEMP and P.BDCODCOL = "
        "V.BDCODCOL))",
        "BDREFVFTPR", "BDVALVFTPR", "", "", "", false, nullptr, "",
        // The gross taxable income of the employee, repeated on every share.
        "coalesce(nullif(F.BDBASEIRBRUTARED, 0), F.BDBIRRFFTPR)"};
    return t;
}

const TabelasDaFolha &TabelasPreviaRescisao() {
    static const TabelasDaFolha t{
        "(select F.*, P.BDREFRESCISAOPREV as BDREFFNPR from QRHF_EMP_TFOLHANORMAL_PREV_RESC F join "
        "QRH_EMP_TRESCISAO_PREVIA P on (P.BDCODEMP = F.BDCODEMP and P.BDCODCOL = F.BDCODCOL))",
        "BDREFFNPR", "", "BDCODEMP, BDCODCOL",
        // As the normal payroll's: the taxable gross before deductions.
        "F.BDBINSSFNPR, F.BDINSSFNPR, coalesce(nullif(F.BDBASEIRBRUTARED, 0), F.BDBIRRFFNPR), F.BDIRRFFNPR, "
        "F.BDBFGTSFNPR, F.BDFGTSFNPR",
        "", "",
        "(select V.BDCODEMP, V.BDCODCOL, V.BDCODVER, cast(V.BDREFVFNPR as numeric(18,4)) as BDREFVFNPR, "
        "cast(V.BDVALVFNPR as numeric(18,4)) as BDVALVFNPR, P.BDREFRESCISAOPREV as BDREFFNPR from "
        "QRHF_EMP_TVERBAFN_PREV_RESC V join QRH_EMP_TRESCISAO_PREVIA P on (P.BDCODEMP = V.BDCODEMP and P.BDCODCOL = "
        "V.BDCODCOL))",
        "BDREFVFNPR", "BDVALVFNPR", "", "", "", true, &TabelasPreviaRescisaoTomador()};
    return t;
}

TotaisFolha LeFolhaGravada(const SelecaoFolha &selecao, const VisitaHolerite &visita) {
    return LeFolhaGravada(TabelasFolhaNormal(), selecao, visita);
}

TotaisFolha LeFolhaGravada(const TabelasDaFolha &t, const SelecaoFolha &selecao, const VisitaHolerite &visita) {
    TConexao &con = *ConexaoAtual();
    const CadastroDeVerbas cadastro = LeCadastroDeVerbas(con, selecao.competencia);
    TotaisFolha totais;
    PercorreFaixas(selecao, [&](int de, int ate) -> std::optional<int> {
        PaginaLida pagina = Cabecalhos(con, t, selecao, de, ate);
        // A whole page ends at its last payslip; otherwise it covers the whole range, so that the entries
        // of a listed employee with no payslip are counted as the month's.
        const int fim = pagina.cheia ? pagina.ultimo : ate;
        if (!selecao.apenas_tomadores)
            SomaContabil(con, t, selecao, de, fim, totais);
        if (!pagina.holerites.empty())
            Itens(con, t, selecao, cadastro, pagina.holerites);
        if (const TabelasDaFolha *tt = TabelasDasParcelas(t)) {
            // The employees stored per taker of the same codes take their place in code order.
            SomaContabil(con, *tt, selecao, de, fim, totais);
            std::vector<Holerite> porTomador = HoleritesPorTomador(con, *tt, selecao, cadastro, de, fim);
            if (selecao.apenas_tomadores)
                pagina.holerites.clear();
            for (Holerite &h : porTomador)
                if (std::none_of(pagina.holerites.begin(), pagina.holerites.end(),
                                 [&](const Holerite &o) { return o.codcol == h.codcol; }))
                    pagina.holerites.push_back(std::move(h));
            std::stable_sort(pagina.holerites.begin(), pagina.holerites.end(),
                             [](const Holerite &a, const Holerite &b) { return a.codcol < b.codcol; });
        }
        if (!pagina.holerites.empty())
            ContaDependentesIR(selecao, pagina.holerites);
        for (const Holerite &h : pagina.holerites)
            if (Pedido(selecao, h.codcol)) {
                totais.Soma(h);
                if (visita)
                    visita(h);
            }
        return pagina.cheia ? std::optional<int>(pagina.ultimo) : std::nullopt;
    });
    return totais;
}

TLancamentosGravados LancamentosGravados(const TabelasDaFolha &t, int empresa, int de, int ate) {
    if (t.vinculos.empty())
        return {};
    const Variant e(empresa), d(de), a(ate);
    const auto r = ConexaoAtual()->Query("select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0), "
                                         "count(*) from (" +
                                             Vinculos(t, t.mes + " >= ? and " + t.mes + " <= ?") +
                                             ") K join QSUC_EMPRESAS_TLAN L on L.BDCHAVE = K.BDCHAVE",
                                         {e, d, a, e, d, a, e, d, a});
    return {r.rows.at(0).at(0).AsCurrency(), r.rows.at(0).at(1).AsCurrency(), r.rows.at(0).at(2).AsInteger()};
}

bool EmpresaComReferenciaEmHoras(int empresa, int competencia) {
    const auto parametros =
        ConexaoAtual()->Query("select first 1 BDREFHOREMP from QRHF_BASE_TEMPCALC where BDCODEMP = ? and "
                              "BDREFEMP <= ? order by BDREFEMP desc",
                              {Variant(empresa), Variant(competencia)});
    return !parametros.rows.empty() && !parametros.rows[0][0].IsNull() &&
           tabela::TextoParaBool(parametros.rows[0][0].AsString());
}

std::set<int> VerbasComReferenciaEmHoras(int empresa, int competencia) {
    std::set<int> verbas;
    if (!EmpresaComReferenciaEmHoras(empresa, competencia))
        return verbas;
    TConexao &con = *ConexaoAtual();
    for (const auto &l : con.Query("select R.BDCODVER from QRH_BASE_TVERBAS_REF R where R.BDTIPOREFVER = 1 and "
                                   "R.BDREFVER = (select max(R2.BDREFVER) from QRH_BASE_TVERBAS_REF R2 where "
                                   "R2.BDCODVER = R.BDCODVER and R2.BDREFVER <= ?)",
                                   {Variant(competencia)})
                             .rows)
        verbas.insert(l[0].AsInteger());
    return verbas;
}

Currency SomaReferencias(Currency a, Currency b, bool horas) {
    return horas ? ValorToHoras(HorasToValor(a) + HorasToValor(b)) : a + b;
}

int ContaFolhaGravada(const TabelasDaFolha &t, const SelecaoFolha &selecao) {
    TConexao &con = *ConexaoAtual();
    const std::string sql = PaginaDeCabecalhos(t, "");
    int n = 0;
    PercorreFaixas(selecao, [&](int de, int ate) -> std::optional<int> {
        const TQueryResult lidos = con.Query(sql, Faixa(selecao, de, ate));
        PaginaLida pagina;
        Alcance(lidos, pagina);
        std::set<int> contados;
        if (!selecao.apenas_tomadores)
            for (const auto &r : lidos.rows)
                if (!r[1].IsNull() && Pedido(selecao, r[0].AsInteger()))
                    contados.insert(r[0].AsInteger());
        if (const TabelasDaFolha *tt = TabelasDasParcelas(t))
            for (const auto &r :
                 con.Query("select distinct F.BDCODCOL from " + tt->cabecalho +
                               " F join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = "
                               "F.BDCODCOL) where F.BDCODEMP = ? and F." +
                               tt->mes + " = ? and F.BDCODCOL between ? and ?" + tt->termo + tt->cabecalho_termo,
                           Faixa(selecao, de, pagina.cheia ? pagina.ultimo : ate))
                     .rows)
                if (Pedido(selecao, r[0].AsInteger()))
                    contados.insert(r[0].AsInteger());
        n += int(contados.size());
        return pagina.cheia ? std::optional<int>(pagina.ultimo) : std::nullopt;
    });
    return n;
}

void TotaisFolha::Soma(const TotaisFolha &o) {
    colaboradores += o.colaboradores;
    proventos += o.proventos;
    descontos += o.descontos;
    liquido += o.liquido;
    inss += o.inss;
    irrf += o.irrf;
    fgts += o.fgts;
    debito += o.debito;
    credito += o.credito;
}

std::map<std::pair<int, int>, std::pair<std::string, std::string>> TomadoresDasParcelas(int prEmp, int prRef) {
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> r;
    for (const auto &l :
         ConexaoAtual()
             ->Query("select P.BDCODCOL, P.BDORDEM, coalesce(nullif(trim(TOM.BDNOMETOM), ''), TPCC.BDNOMCTA), "
                     "TPCC.BDCTALON from QRHF_EMP_TPREPFN P left join CENTROS_TPCC TPCC on (TPCC.BDCODCENTRO = "
                     "P.BDCODCENTRO and TPCC.BDCODTPCC = P.BDCODTPCC) left join QRH_BASE_TCUSTOM TOM on "
                     "(TOM.BDCODCENTRO = P.BDCODCENTRO and TOM.BDCODTPCC = P.BDCODTPCC) where P.BDCODEMP = ? and "
                     "P.BDREFENTRADA <= ? order by P.BDCODCOL, P.BDORDEM, P.BDREFENTRADA",
                     {Variant(prEmp), Variant(prRef)})
             .rows)
        r[{int(l[0].AsInteger()), int(l[1].AsInteger())}] = {l[2].IsNull() ? "" : Trim(l[2].AsString()),
                                                             l[3].IsNull() ? "" : Trim(l[3].AsString())};
    return r;
}

} // namespace folha
