#include "FolhaGravada.h"

#include "Command.h"

#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/jovconn/uConexao.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include <unistd.h>

namespace folha::app {

namespace folha_gravada {

std::string TextoDoNumero(int n) { return std::to_string(n); }

Currency M(const Variant &v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

//! Money in JSON goes through the dump as a marked text and comes out as a number with two decimals
//! (the JSON library writes the shortest form of a double, "3850.0").
const char MarcaDinheiro[] = "\x01$";

std::string Dinheiro(Currency c) { return MarcaDinheiro + Arredonda(c, 2).ToString(2); }

std::string SemMarca(std::string texto) {
    for (char &ch : texto)
        if (ch == '\x01')
            ch = ' ';
    return texto;
}

//! The marked money of a dumped JSON text as numbers: "\u0001$-12.34" becomes -12.34.
std::string NumerosDeDinheiro(const std::string &json) {
    static const std::string marca = "\"\\u0001$";
    std::string saida;
    saida.reserve(json.size());
    size_t de = 0;
    for (size_t p = json.find(marca); p != std::string::npos; p = json.find(marca, de)) {
        const size_t ini = p + marca.size(), fim = json.find('"', ini);
        saida.append(json, de, p - de);
        if (fim == std::string::npos) {
            de = p;
            break;
        }
        saida.append(json, ini, fim - ini);
        de = fim + 1;
    }
    saida.append(json, de, std::string::npos);
    return saida;
}

std::string Texto(Currency c, size_t largura) {
    const std::string t = Arredonda(c, 2).ToString(2);
    return std::string(t.size() < largura ? largura - t.size() : 0, ' ') + t;
}

//! A text cut into lines of at most `largura` characters (UTF-8), at the last blank that fits where
//! there is one, so that a long description keeps its own column.
std::vector<std::string> Linhas(const std::string &texto, size_t largura) {
    std::vector<std::string> linhas;
    std::string resto = texto;
    while (!resto.empty()) {
        size_t caracteres = 0, corte = 0, branco = std::string::npos;
        for (; corte < resto.size(); ++corte) {
            if ((static_cast<unsigned char>(resto[corte]) & 0xC0) == 0x80)
                continue;
            if (caracteres == largura)
                break;
            if (resto[corte] == ' ')
                branco = corte;
            ++caracteres;
        }
        if (corte < resto.size() && resto[corte] != ' ' && branco != std::string::npos && branco > 0)
            corte = branco;
        linhas.push_back(resto.substr(0, corte));
        resto.erase(0, corte);
        resto.erase(0, std::min(resto.find_first_not_of(' '), resto.size()));
    }
    if (linhas.empty())
        linhas.emplace_back();
    return linhas;
}

} // namespace folha_gravada

using namespace folha_gravada;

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

namespace folha_gravada {

//! Employees a page of the reading holds: the memory of a reading is a page's, whatever the month.
constexpr int Pagina = 500;

//! A page of the month's payslips with `colunas`: the first ones of a range of codes, walked in the order
//! of the index of company, month and code (the order names all three, so that the page stops at its
//! last row instead of sorting the rest of the month). A payslip whose contract is gone still takes its
//! place in the page (its C.BDCODCOL is null), and is then left out.
std::string PaginaDeCabecalhos(const std::string &colunas) {
    return "select F.BDCODCOL, C.BDCODCOL" + colunas +
           " from (select first 500 * from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ? and BDCODCOL "
           "between ? and ? order by BDCODEMP, BDREFFN, BDCODCOL) F "
           "left join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) order by F.BDCODCOL";
}

const std::string SqlCabecalhos = PaginaDeCabecalhos(
    ", C.BDNOMCOL, C.BDTIPOCOL, C.BDCLASSECOL, C.BDINTERMITENTE, F.BDBINSSFN, F.BDINSSFN, F.BDBASEIRBRUTARED, "
    "F.BDBIRRFFN, F.BDIRRFFN, F.BDBFGTSFN, F.BDFGTSFN");
const std::string SqlCodigos = PaginaDeCabecalhos("");
static_assert(Pagina == 500, "the page size is written in the selects");

// The dependants for IR of a page's employees in the payroll's month.
const char SqlDependentes[] =
    "select BDCODCOL, count(*) from QRH_EMP_TDEP where BDCODEMP = ? and BDCODCOL between ? and ? "
    "and upper(BDDEPIRDPN) = 'TRUE' and (BDREFIRDPN is null or BDREFIRDPN <= ?) group by BDCODCOL";

// The stored items of a page, put in the register's order in memory: the register is read once per reading.
const char SqlItens[] = "select BDCODCOL, BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN "
                        "where BDCODEMP = ? and BDREFFN = ? and BDCODCOL between ? and ?";
const char SqlCadastroVerbas[] = "select BDCODVER, BDDESCVER, BDCLAVER, BDORDEMVER from QRH_BASE_TVERBAS";
// The kind of each item in force in the payroll's month.
const char SqlTiposVerbas[] =
    "select R.BDCODVER, R.BDTIPOCODVER from QRH_BASE_TVERBAS_REF R where R.BDREFVER = "
    "(select max(Q.BDREFVER) from QRH_BASE_TVERBAS_REF Q where Q.BDCODVER = R.BDCODVER and Q.BDREFVER <= ?)";

// The entries posted for the employees' payroll (net pay, pay items and FGTS), each entry once.
const char SqlContabil[] = "select K.BDCODCOL, sum(L.BDDEBITO), sum(L.BDCREDITO) from ("
                           "select BDCHAVE, BDCODCOL from TOL_QRHF_EMP_TCALC_FN "
                           "where BDCODEMP = ? and BDREFFN = ? and BDCODCOL between ? and ? "
                           "union select BDCHAVE, BDCODCOL from TOL_QRHF_EMP_TVERBA_FN "
                           "where BDCODEMP = ? and BDREFFN = ? and BDCODCOL between ? and ? "
                           "union select BDCHAVE, BDCODCOL from TOL_QRHF_EMP_TFGTS_FN "
                           "where BDCODEMP = ? and BDREFFN = ? and BDCODCOL between ? and ?) K "
                           "join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) group by K.BDCODCOL";

//! The bound values of a range: company, month, first and last code.
std::vector<Variant> Faixa(const SelecaoFolha &s, int de, int ate) {
    return {Variant(s.empresa), Variant(s.competencia), Variant(de), Variant(ate)};
}

//! Whether the selection asks for the employee (a page may hold others between the listed ones).
bool Pedido(const SelecaoFolha &s, int codcol) {
    return s.todos || std::binary_search(s.colaboradores.begin(), s.colaboradores.end(), codcol);
}

//! Goes through the selection in ranges of codes: `pagina(de, ate)` reads what is stored in [de, ate], at
//! most a page of employees in code order, and returns the last code read when the page came full (the
//! rest of the range is left to the next). A listed selection skips the codes between its employees, so
//! a reading never reads an employee twice and never more than a page at a time.
void PercorreFaixas(const SelecaoFolha &s, const std::function<std::optional<int>(int de, int ate)> &pagina) {
    const std::vector<int> &lista = s.colaboradores;
    if (!s.todos && lista.empty())
        return;
    size_t proximo = 0; // the first listed employee not yet read
    int de = s.todos ? INT_MIN : lista.front();
    for (;;) {
        const int ate = s.todos ? INT_MAX : lista[std::min(proximo + Pagina - 1, lista.size() - 1)];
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

PaginaLida Cabecalhos(TConexao &con, const SelecaoFolha &s, int de, int ate) {
    PaginaLida pagina;
    const TQueryResult lidos = con.Query(SqlCabecalhos, Faixa(s, de, ate));
    Alcance(lidos, pagina);
    for (const auto &r : lidos.rows) {
        if (r[1].IsNull())
            continue;
        Holerite h;
        h.codcol = r[0].AsInteger();
        h.nome = SemMarca(r[2].AsString());
        h.tipo = TipoDoContrato(r[3].IsNull() ? 0 : r[3].AsInteger(), r[4].IsNull() ? 0 : r[4].AsInteger(),
                                !r[5].IsNull() && r[5].AsString() == "TRUE");
        h.base_inss = M(r[6]);
        h.inss = M(r[7]);
        // The taxable gross before deductions: the gross base of the IR detail when stored.
        h.base_irrf = M(r[8]) != Currency() ? M(r[8]) : M(r[9]);
        h.irrf = M(r[10]);
        h.base_fgts = M(r[11]);
        h.fgts = M(r[12]);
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
            v.descricao = SemMarca(r[1].AsString());
        v.classificacao = r[2].IsNull() ? "" : r[2].AsString();
        if (!r[3].IsNull())
            v.ordem = r[3].AsInteger();
    }
    for (const auto &r : con.Query(SqlTiposVerbas, {Variant(competencia)}).rows)
        if (!r[1].IsNull())
            c.verbas[r[0].AsInteger()].tipo = r[1].AsInteger();
    return c;
}

//! The items of a page's payslips in the register's order, with their earnings, discounts and net.
void Itens(TConexao &con, const SelecaoFolha &s, const CadastroDeVerbas &cadastro, std::vector<Holerite> &pagina) {
    std::map<int, Holerite *> posicao;
    for (Holerite &h : pagina)
        posicao[h.codcol] = &h;
    for (const auto &r : con.Query(SqlItens, Faixa(s, pagina.front().codcol, pagina.back().codcol)).rows) {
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
        // Register order, the unordered first, then the code.
        const auto chave = [&](const ItemHolerite &i) {
            const VerbaDoCadastro &v = cadastro.Da(i.verba);
            return std::make_tuple(v.ordem.has_value(), v.ordem.value_or(0), i.verba);
        };
        std::sort(h.itens.begin(), h.itens.end(),
                  [&](const ItemHolerite &a, const ItemHolerite &b) { return chave(a) < chave(b); });
        for (ItemHolerite &item : h.itens) {
            const VerbaDoCadastro &v = cadastro.Da(item.verba);
            item.descricao = v.descricao ? *v.descricao : "Verba " + TextoDoNumero(item.verba);
            item.natureza = NaturezaDaVerba(v.tipo, v.classificacao);
            if (item.natureza == "provento")
                h.proventos += item.valor;
            else if (item.natureza == "desconto")
                h.descontos += item.valor;
        }
        h.liquido = h.proventos - h.descontos;
    }
}

//! The dependants for IR of a page's payslips.
void Dependentes(TConexao &con, const SelecaoFolha &s, std::vector<Holerite> &pagina) {
    std::map<int, Holerite *> posicao;
    for (Holerite &h : pagina)
        posicao[h.codcol] = &h;
    for (const auto &r : con.Query(SqlDependentes, {Variant(s.empresa), Variant(pagina.front().codcol),
                                                    Variant(pagina.back().codcol), Variant(s.competencia)})
                             .rows) {
        const auto p = posicao.find(r[0].AsInteger());
        if (p != posicao.end())
            p->second->dependentes_ir = r[1].AsInteger();
    }
}

//! The accounting of the selected employees of [de, ate].
void SomaContabil(TConexao &con, const SelecaoFolha &s, int de, int ate, TotaisFolha &totais) {
    std::vector<Variant> params;
    for (int i = 0; i < 3; ++i)
        for (const Variant &v : Faixa(s, de, ate))
            params.push_back(v);
    for (const auto &r : con.Query(SqlContabil, params).rows)
        if (Pedido(s, r[0].AsInteger())) {
            totais.debito += M(r[1]);
            totais.credito += M(r[2]);
        }
}

} // namespace folha_gravada

void TotaisFolha::Soma(const Holerite &h) {
    ++colaboradores;
    proventos += h.proventos;
    descontos += h.descontos;
    liquido += h.liquido;
    inss += h.inss;
    irrf += h.irrf;
    fgts += h.fgts;
}

TotaisFolha LeFolhaGravada(const SelecaoFolha &selecao, const std::function<void(const Holerite &)> &visita) {
    TConexao &con = *ConexaoAtual();
    const CadastroDeVerbas cadastro = LeCadastroDeVerbas(con, selecao.competencia);
    TotaisFolha totais;
    PercorreFaixas(selecao, [&](int de, int ate) -> std::optional<int> {
        PaginaLida pagina = Cabecalhos(con, selecao, de, ate);
        // A whole page ends at its last payslip; otherwise it covers the whole range, so that the entries
        // of a listed employee with no payslip are counted as the month's.
        SomaContabil(con, selecao, de, pagina.cheia ? pagina.ultimo : ate, totais);
        if (!pagina.holerites.empty()) {
            Itens(con, selecao, cadastro, pagina.holerites);
            Dependentes(con, selecao, pagina.holerites);
        }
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

int ContaFolhaGravada(const SelecaoFolha &selecao) {
    TConexao &con = *ConexaoAtual();
    int n = 0;
    PercorreFaixas(selecao, [&](int de, int ate) -> std::optional<int> {
        const TQueryResult lidos = con.Query(SqlCodigos, Faixa(selecao, de, ate));
        PaginaLida pagina;
        Alcance(lidos, pagina);
        for (const auto &r : lidos.rows)
            n += !r[1].IsNull() && Pedido(selecao, r[0].AsInteger());
        return pagina.cheia ? std::optional<int>(pagina.ultimo) : std::nullopt;
    });
    return n;
}

namespace folha_gravada {

using Json = nlohmann::ordered_json;

std::string Dump(const Json &j) { return NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)); }

Json JsonDoHolerite(const Holerite &h) {
    Json c;
    c["codcol"] = h.codcol;
    c["nome"] = h.nome;
    c["tipo"] = h.tipo;
    c["dependentes_ir"] = h.dependentes_ir;
    Json itens = Json::array();
    for (const ItemHolerite &i : h.itens)
        itens.push_back(Json{{"verba", i.verba},
                             {"descricao", i.descricao},
                             {"natureza", i.natureza},
                             {"referencia", Dinheiro(i.referencia)},
                             {"valor", Dinheiro(i.valor)}});
    c["itens"] = itens;
    c["proventos"] = Dinheiro(h.proventos);
    c["descontos"] = Dinheiro(h.descontos);
    c["liquido"] = Dinheiro(h.liquido);
    c["base_inss"] = Dinheiro(h.base_inss);
    c["inss"] = Dinheiro(h.inss);
    c["base_irrf"] = Dinheiro(h.base_irrf);
    c["irrf"] = Dinheiro(h.irrf);
    c["base_fgts"] = Dinheiro(h.base_fgts);
    c["fgts"] = Dinheiro(h.fgts);
    return c;
}

//! A file of the temporary folder, already unlinked: it goes with the stream.
std::fstream ArquivoTemporario() {
    std::string nome = (std::filesystem::temp_directory_path() / "folha-json-XXXXXX").string();
    const int fd = mkstemp(nome.data());
    if (fd < 0)
        throw EDadosInvalidos("Não foi possível criar um arquivo temporário em " +
                              std::filesystem::temp_directory_path().string() + ".");
    std::fstream arquivo(nome, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    ::unlink(nome.c_str());
    ::close(fd);
    if (!arquivo)
        throw EDadosInvalidos("Não foi possível abrir o arquivo temporário " + nome + ".");
    return arquivo;
}

//! The JSON object written to `saida` as the selection is read.
void EscreveJsonLendo(std::ostream &saida, const SelecaoFolha &selecao, int calculados,
                      const std::vector<InconsistenciaHost> &lista, std::optional<int> sem_valores) {
    // The object's head and tail are dumped whole; the employees between them one by one as read.
    Json j;
    j["competencia"] = selecao.competencia;
    j["empresa"] = selecao.empresa;
    j["calculados"] = calculados;
    if (sem_valores)
        j["sem_valores"] = *sem_valores;
    Json inconsistencias = Json::array();
    for (const InconsistenciaHost &i : lista)
        inconsistencias.push_back(
            Json{{"colaborador", i.colaborador}, {"verba", i.verba}, {"mensagem", SemMarca(i.mensagem)}});
    j["inconsistencias"] = inconsistencias;
    std::string cabeca = Dump(j);
    cabeca.pop_back();
    saida << cabeca << ",\"colaboradores\":[";
    bool primeiro = true;
    const TotaisFolha t = LeFolhaGravada(selecao, [&](const Holerite &h) {
        saida << (primeiro ? "" : ",") << Dump(JsonDoHolerite(h));
        primeiro = false;
    });
    Json fim;
    fim["totais"] = Json{{"proventos", Dinheiro(t.proventos)}, {"descontos", Dinheiro(t.descontos)},
                         {"liquido", Dinheiro(t.liquido)},     {"inss", Dinheiro(t.inss)},
                         {"irrf", Dinheiro(t.irrf)},           {"fgts", Dinheiro(t.fgts)}};
    fim["contabilizacao"] = Json{{"debito", Dinheiro(t.debito)}, {"credito", Dinheiro(t.credito)}};
    saida << "]," << Dump(fim).substr(1) << "\n";
}

} // namespace folha_gravada

void EscreveFolhaJson(std::ostream &saida, const SelecaoFolha &selecao, int calculados,
                      const std::vector<InconsistenciaHost> &lista, std::optional<int> sem_valores) {
    // The object goes to a temporary file as the month is read, and to the output once whole: a failure
    // half way leaves the output with the error alone, never a cut object, and the memory stays a page's.
    std::fstream arquivo = ArquivoTemporario();
    EscreveJsonLendo(arquivo, selecao, calculados, lista, sem_valores);
    arquivo.flush();
    if (!arquivo)
        throw EDadosInvalidos("Não foi possível escrever o JSON no arquivo temporário (disco cheio?) em " +
                              std::filesystem::temp_directory_path().string() + ".");
    arquivo.seekg(0);
    saida << arquivo.rdbuf();
}

void EscreveHoleritesJson(std::ostream &saida, const std::string &folha, int competencia, int empresa,
                          const std::vector<Holerite> &holerites) {
    Json j;
    j["folha"] = folha;
    j["competencia"] = competencia;
    j["empresa"] = empresa;
    Json colaboradores = Json::array();
    TotaisFolha t;
    for (const Holerite &h : holerites) {
        colaboradores.push_back(JsonDoHolerite(h));
        t.Soma(h);
    }
    j["colaboradores"] = colaboradores;
    j["totais"] = Json{{"proventos", Dinheiro(t.proventos)}, {"descontos", Dinheiro(t.descontos)},
                       {"liquido", Dinheiro(t.liquido)},     {"inss", Dinheiro(t.inss)},
                       {"irrf", Dinheiro(t.irrf)},           {"fgts", Dinheiro(t.fgts)}};
    saida << Dump(j) << "\n";
}

std::string HoleriteTexto(const Holerite &h, int competencia) {
    char cabecalho[160];
    std::snprintf(cabecalho, sizeof cabecalho, "Holerite %02d/%04d  colaborador %d  ", competencia % 100,
                  competencia / 100, h.codcol);
    std::string t =
        cabecalho + h.nome + " (" + h.tipo + ", " + TextoDoNumero(h.dependentes_ir) + " dependente(s) de IR)\n";
    t += "  " + Coluna("verba", 6) + Coluna("descrição", 34) + Coluna("natureza", 13) + Coluna("  referência", 14) +
         "       valor\n";
    for (const ItemHolerite &i : h.itens) {
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "%5d ", i.verba);
        // A long description goes on under itself, one blank short of the nature column.
        const std::vector<std::string> descricao = Linhas(i.descricao, 33);
        t += "  " + std::string(codigo) + Coluna(descricao[0], 34) + Coluna(i.natureza, 13) + Texto(i.referencia, 14) +
             Texto(i.valor, 12) + "\n";
        for (size_t l = 1; l < descricao.size(); ++l)
            t += std::string(8, ' ') + descricao[l] + "\n";
    }
    t += "  Proventos " + Texto(h.proventos, 12) + "   Descontos " + Texto(h.descontos, 12) + "   Líquido " +
         Texto(h.liquido, 12) + "\n";
    t += "  Base INSS " + Texto(h.base_inss, 12) + "   INSS      " + Texto(h.inss, 12) + "\n";
    t += "  Base IRRF " + Texto(h.base_irrf, 12) + "   IRRF      " + Texto(h.irrf, 12) + "\n";
    t += "  Base FGTS " + Texto(h.base_fgts, 12) + "   FGTS      " + Texto(h.fgts, 12) + "\n";
    return t;
}

std::string ResumoTexto(const TotaisFolha &t) {
    std::string texto = "  " + TextoDoNumero(t.colaboradores) + " colaborador(es) com a folha gravada\n";
    texto += "  Proventos " + Texto(t.proventos, 14) + "   Descontos " + Texto(t.descontos, 14) + "   Líquido " +
             Texto(t.liquido, 14) + "\n";
    texto += "  INSS      " + Texto(t.inss, 14) + "   IRRF      " + Texto(t.irrf, 14) + "   FGTS    " +
             Texto(t.fgts, 14) + "\n";
    texto += "  Contabilização: débito " + Texto(t.debito, 14) + "   crédito " + Texto(t.credito, 14) + "\n";
    return texto;
}

} // namespace folha::app
