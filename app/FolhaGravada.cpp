#include "FolhaGravada.h"

#include "Command.h"

#include "platform/Rounding.h"
#include "platform/jovconn/uConexao.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>

namespace folha::app {

namespace folha_gravada {

std::string TextoDoNumero(int n) { return std::to_string(n); }

//! "and <coluna> in (...)" for the employees listed (nothing when none), in lists of at most 1,000 codes
//! (Firebird refuses longer ones).
std::string FiltroColaboradores(const std::string &coluna, const std::vector<int> &colaboradores) {
    if (colaboradores.empty())
        return "";
    std::string texto;
    for (size_t i = 0; i < colaboradores.size(); i += 1000) {
        std::string lista;
        for (size_t j = i; j < colaboradores.size() && j < i + 1000; ++j)
            lista += (lista.empty() ? "" : ",") + TextoDoNumero(colaboradores[j]);
        texto += (texto.empty() ? "" : " or ") + coluna + " in (" + lista + ")";
    }
    return " and (" + texto + ")";
}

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

std::string NumerosDeDinheiro(const std::string &json) {
    static const std::regex marcado("\"\\\\u0001\\$(-?[0-9]+\\.[0-9]{2})\"");
    return std::regex_replace(json, marcado, "$1");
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

FolhaGravada LeFolhaGravada(int competencia, int empresa, const std::vector<int> &colaboradores) {
    TConexao &con = *ConexaoAtual();
    FolhaGravada folha;
    folha.competencia = competencia;
    folha.empresa = empresa;
    const std::vector<Variant> chave{Variant(empresa), Variant(competencia)};

    std::map<int, size_t> posicao;
    const TQueryResult cabecalhos = con.Query(
        "select F.BDCODCOL, C.BDNOMCOL, C.BDTIPOCOL, C.BDCLASSECOL, C.BDINTERMITENTE, F.BDBINSSFN, F.BDINSSFN, "
        "F.BDBASEIRBRUTARED, F.BDBIRRFFN, F.BDIRRFFN, F.BDBFGTSFN, F.BDFGTSFN, "
        "(select count(*) from QRH_EMP_TDEP D where D.BDCODEMP = F.BDCODEMP and D.BDCODCOL = F.BDCODCOL "
        "and upper(D.BDDEPIRDPN) = 'TRUE' and (D.BDREFIRDPN is null or D.BDREFIRDPN <= F.BDREFFN)) "
        "from QRHF_EMP_TFOLHANORMAL F join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) "
        "where F.BDCODEMP = ? and F.BDREFFN = ?" +
            FiltroColaboradores("F.BDCODCOL", colaboradores) + " order by F.BDCODCOL",
        chave);
    for (const auto &r : cabecalhos.rows) {
        Holerite h;
        h.codcol = r[0].AsInteger();
        h.nome = SemMarca(r[1].AsString());
        h.tipo = TipoDoContrato(r[2].IsNull() ? 0 : r[2].AsInteger(), r[3].IsNull() ? 0 : r[3].AsInteger(),
                                !r[4].IsNull() && r[4].AsString() == "TRUE");
        h.base_inss = M(r[5]);
        h.inss = M(r[6]);
        // The taxable gross before deductions: the gross base of the IR detail when stored.
        h.base_irrf = M(r[7]) != Currency() ? M(r[7]) : M(r[8]);
        h.irrf = M(r[9]);
        h.base_fgts = M(r[10]);
        h.fgts = M(r[11]);
        h.dependentes_ir = r[12].AsInteger();
        posicao[h.codcol] = folha.colaboradores.size();
        folha.colaboradores.push_back(std::move(h));
    }

    // Kind and classification of each item in force in the payroll's month.
    const TQueryResult itens = con.Query(
        "select V.BDCODCOL, V.BDCODVER, T.BDDESCVER, R.BDTIPOCODVER, T.BDCLAVER, V.BDREFVFN, V.BDVALVFN "
        "from QRHF_EMP_TVERBAFN V "
        "left join QRH_BASE_TVERBAS T on (T.BDCODVER = V.BDCODVER) "
        "left join QRH_BASE_TVERBAS_REF R on (R.BDCODVER = V.BDCODVER and R.BDREFVER = "
        "(select max(Q.BDREFVER) from QRH_BASE_TVERBAS_REF Q where Q.BDCODVER = V.BDCODVER and Q.BDREFVER <= "
        "V.BDREFFN)) "
        "where V.BDCODEMP = ? and V.BDREFFN = ?" +
            FiltroColaboradores("V.BDCODCOL", colaboradores) + " order by V.BDCODCOL, T.BDORDEMVER, V.BDCODVER",
        chave);
    for (const auto &r : itens.rows) {
        const auto p = posicao.find(r[0].AsInteger());
        if (p == posicao.end())
            continue;
        Holerite &h = folha.colaboradores[p->second];
        ItemHolerite item;
        item.verba = r[1].AsInteger();
        item.descricao = r[2].IsNull() ? "Verba " + TextoDoNumero(item.verba) : SemMarca(r[2].AsString());
        item.natureza = NaturezaDaVerba(r[3].IsNull() ? 2 : r[3].AsInteger(), r[4].IsNull() ? "" : r[4].AsString());
        item.referencia = M(r[5]);
        item.valor = M(r[6]);
        if (item.natureza == "provento")
            h.proventos += item.valor;
        else if (item.natureza == "desconto")
            h.descontos += item.valor;
        h.itens.push_back(std::move(item));
    }
    for (Holerite &h : folha.colaboradores)
        h.liquido = h.proventos - h.descontos;

    // The entries posted for these employees' payroll: net pay, pay items and FGTS.
    const std::string filtro = FiltroColaboradores("BDCODCOL", colaboradores);
    const std::string vinculo = " where BDCODEMP = ? and BDREFFN = ?" + filtro;
    const TQueryResult contabil =
        con.Query("select sum(L.BDDEBITO), sum(L.BDCREDITO) from QSUC_EMPRESAS_TLAN L where L.BDCHAVE in ("
                  "select BDCHAVE from TOL_QRHF_EMP_TCALC_FN" +
                      vinculo + " union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FN" + vinculo +
                      " union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FN" + vinculo + ")",
                  {Variant(empresa), Variant(competencia), Variant(empresa), Variant(competencia), Variant(empresa),
                   Variant(competencia)});
    folha.debito = M(contabil.rows.at(0).at(0));
    folha.credito = M(contabil.rows.at(0).at(1));
    return folha;
}

std::string FolhaJson(const FolhaGravada &folha, int calculados, const std::vector<InconsistenciaHost> &lista,
                      std::optional<int> sem_valores) {
    using Json = nlohmann::ordered_json;
    Json j;
    j["competencia"] = folha.competencia;
    j["empresa"] = folha.empresa;
    j["calculados"] = calculados;
    if (sem_valores)
        j["sem_valores"] = *sem_valores;
    Json inconsistencias = Json::array();
    for (const InconsistenciaHost &i : lista)
        inconsistencias.push_back(
            Json{{"colaborador", i.colaborador}, {"verba", i.verba}, {"mensagem", SemMarca(i.mensagem)}});
    j["inconsistencias"] = inconsistencias;
    Json colaboradores = Json::array();
    Currency proventos, descontos, liquido, inss, irrf, fgts;
    for (const Holerite &h : folha.colaboradores) {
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
        colaboradores.push_back(c);
        proventos += h.proventos;
        descontos += h.descontos;
        liquido += h.liquido;
        inss += h.inss;
        irrf += h.irrf;
        fgts += h.fgts;
    }
    j["colaboradores"] = colaboradores;
    j["totais"] =
        Json{{"proventos", Dinheiro(proventos)}, {"descontos", Dinheiro(descontos)}, {"liquido", Dinheiro(liquido)},
             {"inss", Dinheiro(inss)},           {"irrf", Dinheiro(irrf)},           {"fgts", Dinheiro(fgts)}};
    j["contabilizacao"] = Json{{"debito", Dinheiro(folha.debito)}, {"credito", Dinheiro(folha.credito)}};
    return NumerosDeDinheiro(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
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

std::string ResumoTexto(const FolhaGravada &folha) {
    Currency proventos, descontos, liquido, inss, irrf, fgts;
    for (const Holerite &h : folha.colaboradores) {
        proventos += h.proventos;
        descontos += h.descontos;
        liquido += h.liquido;
        inss += h.inss;
        irrf += h.irrf;
        fgts += h.fgts;
    }
    std::string t =
        "  " + TextoDoNumero(static_cast<int>(folha.colaboradores.size())) + " colaborador(es) com a folha gravada\n";
    t += "  Proventos " + Texto(proventos, 14) + "   Descontos " + Texto(descontos, 14) + "   Líquido " +
         Texto(liquido, 14) + "\n";
    t += "  INSS      " + Texto(inss, 14) + "   IRRF      " + Texto(irrf, 14) + "   FGTS    " + Texto(fgts, 14) + "\n";
    t += "  Contabilização: débito " + Texto(folha.debito, 14) + "   crédito " + Texto(folha.credito, 14) + "\n";
    return t;
}

} // namespace folha::app
