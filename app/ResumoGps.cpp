#include "ResumoGps.h"

#include "Command.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "reports/uResumoGps.h"


#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace folha::app {
namespace resumo_gps {

using T = TTipoComboCalc;
using folha_gravada::Dinheiro;

PedidoResumoGps Valida(const OpcoesResumoGps &o) {
    PedidoResumoGps p;
    if (o.folha == "normal")
        p.tipo = T::ccFolhaNormal;
    else if (o.folha == "13")
        p.tipo = T::cc13Salario;
    else if (o.folha == "complemento-13")
        p.tipo = T::ccComp13Salario;
    else if (o.folha == "complementar")
        p.tipo = T::ccFolhaComplementar;
    else {
        TipoDeFolhaDoTexto(o.folha, "do resumo"); // an unknown kind is refused by its own message
        throw EDadosInvalidos("A folha " + o.folha +
                              " não tem GPS: o resumo --gps mostra as folhas normal, 13, complemento-13 e "
                              "complementar");
    }
    p.competencia = CompetenciaDoTexto(o.competencia);
    if (!o.empresa.empty())
        p.empresa = NumeroDoTexto(o.empresa, "--empresa", 1, 999999999);
    if (o.emissao == "empresa")
        p.emissao = 0;
    else if (o.emissao == "tomador")
        p.emissao = 1;
    else if (o.emissao == "centro-custo")
        p.emissao = 2;
    else if (o.emissao == "estabelecimento")
        p.emissao = 3;
    else
        throw EDadosInvalidos("--emissao " + o.emissao +
                              " não existe: use empresa, tomador, centro-custo ou estabelecimento");
    o.banco->Valida();
    return p;
}

std::string NomeDaFolha(T t) {
    switch (t) {
    case T::cc13Salario:
        return "de 13º salário";
    case T::ccComp13Salario:
        return "de complemento do 13º salário";
    case T::ccFolhaComplementar:
        return "complementar";
    default:
        return "normal";
    }
}

nlohmann::ordered_json Opcional(const std::optional<int> &v) { return v ? nlohmann::ordered_json(*v) : nullptr; }
double Taxa(Currency c) { return c.ToDouble(); }

std::string GuiaJson(const GuiaGps &g) {
    nlohmann::ordered_json j{{"gps",
                              {{"grupo", g.grupo},
                               {"empresa", g.empresa},
                               {"tomador", Opcional(g.tomador)},
                               {"centro_custo", Opcional(g.centro_custo)},
                               {"inscricao", g.inscricao},
                               {"codigo_pagamento", g.codigo_pagamento},
                               {"competencia", g.competencia},
                               {"base", Dinheiro(g.base)},
                               {"segurados", Dinheiro(g.segurados)},
                               {"empresa_valor", Dinheiro(g.empresa_valor)},
                               {"percentual_empresa", Taxa(g.percentual_empresa)},
                               {"rat", Dinheiro(g.rat)},
                               {"percentual_rat", Taxa(g.percentual_rat)},
                               {"percentual_rat_cnae", Taxa(g.percentual_rat_cnae)},
                               {"fap", Taxa(g.fap)},
                               {"rat_aposentadoria", Dinheiro(g.rat_aposentadoria)},
                               {"terceiros", Dinheiro(g.terceiros)},
                               {"percentual_terceiros", Taxa(g.percentual_terceiros)},
                               {"salario_familia", Dinheiro(g.salario_familia)},
                               {"salario_maternidade", Dinheiro(g.salario_maternidade)},
                               {"compensacao", Dinheiro(g.compensacao)},
                               {"a_compensar", Dinheiro(g.a_compensar)},
                               {"acumulado", Dinheiro(g.acumulado)},
                               {"acumulado_de", g.acumulado_de},
                               {"abaixo_do_minimo", g.abaixo_do_minimo},
                               {"desoneracao", Dinheiro(g.desoneracao)},
                               {"texto_desoneracao", g.texto_desoneracao},
                               {"total", Dinheiro(g.total)}}}};
    return folha_gravada::NumerosDeDinheiro(j.dump());
}

std::string DomesticaJson(const GuiaDomestica &d, int prCompetencia) {
    nlohmann::ordered_json j{{"simples_domestico",
                              {{"empresa", d.empresa},
                               {"competencia", prCompetencia},
                               {"inss_segurados", Dinheiro(d.inss_segurados)},
                               {"irrf", Dinheiro(d.irrf)},
                               {"cpp", Dinheiro(d.cpp)},
                               {"fgts", Dinheiro(d.fgts)},
                               {"rat", Dinheiro(d.rat)},
                               {"indenizacao_compensatoria", Dinheiro(d.indenizacao_compensatoria)},
                               {"salario_familia", Dinheiro(d.salario_familia)},
                               {"total", Dinheiro(d.total)},
                               {"descricao", d.descricao}}}};
    return folha_gravada::NumerosDeDinheiro(j.dump());
}

std::string ImpostosJson(const ResumoImpostos &r) {
    nlohmann::ordered_json j{{"resumo_impostos",
                              {{"empresa", r.empresa},
                               {"gps", Dinheiro(r.gps)},
                               {"gps_rural", Dinheiro(r.gps_funrural)},
                               {"gps_contratantes", Dinheiro(r.gps_contratantes)},
                               {"irrf", Dinheiro(r.irrf)},
                               {"pis", Dinheiro(r.pis)},
                               {"fgts", Dinheiro(r.fgts)},
                               {"grrf", Dinheiro(r.grrf)},
                               {"sindical", Dinheiro(r.sindical)},
                               {"domestico", Dinheiro(r.domestico)},
                               {"iss", Dinheiro(r.iss)},
                               {"credito_trabalhador", Dinheiro(r.credito_trabalhador)},
                               {"mensalidade_sindical", Dinheiro(r.mensalidade_sindical)},
                               {"contribuicao_confederativa", Dinheiro(r.contribuicao_confederativa)},
                               {"taxa_assistencial", Dinheiro(r.taxa_assistencial)},
                               {"reversao_salarial", Dinheiro(r.reversao_salarial)}}}};
    return folha_gravada::NumerosDeDinheiro(j.dump());
}

std::string V(Currency c) { return c.ToString(2); }
std::string P(Currency c, int casas = 2) { return c.ToString(casas) + "%"; }

std::string GuiaTexto(const GuiaGps &g) {
    std::string grupo = "empresa " + std::to_string(g.empresa);
    if (g.grupo == "tomador")
        grupo += "  tomador " + std::to_string(*g.tomador);
    else if (g.grupo == "codigo_150")
        grupo += "  tomadores (código 150)";
    else if (g.grupo == "centro_custo")
        grupo += "  centro de custo " + std::to_string(*g.centro_custo);
    else if (g.grupo == "estabelecimento")
        grupo += "  estabelecimento";
    char linha[160];
    std::string t = "GPS " + MesAnoTexto(g.competencia) + "  " + grupo + "  " + g.nome + "  inscrição " + g.inscricao +
                    "  código " + g.codigo_pagamento + "\n";
    auto item = [&](const std::string &rotulo, Currency valor) {
        std::snprintf(linha, sizeof linha, "  %-44s %14s\n", rotulo.c_str(), V(valor).c_str());
        t += linha;
    };
    item("segurados", g.segurados);
    item("empresa (" + P(g.percentual_empresa) + " de " + V(g.base) + ")", g.empresa_valor);
    item("RAT " + P(g.percentual_rat_cnae, 4) + " x FAP " + g.fap.ToString(4) + " = " + P(g.percentual_rat, 4), g.rat);
    item("RAT aposentadoria especial", g.rat_aposentadoria);
    item("terceiros (" + P(g.percentual_terceiros) + ")", g.terceiros);
    item("(-) salário-família", g.salario_familia);
    item("(-) salário-maternidade", g.salario_maternidade);
    item("(-) compensação", g.compensacao);
    if (!g.a_compensar.IsZero())
        item("saldo a compensar nos meses seguintes", g.a_compensar);
    if (!g.desoneracao.IsZero())
        item("(-) desoneração " + g.texto_desoneracao, g.desoneracao);
    if (!g.acumulado.IsZero())
        item("GPS de meses anteriores abaixo de R$ 10,00 (desde " + g.acumulado_de + ")", g.acumulado);
    item("total", g.total);
    if (g.abaixo_do_minimo)
        t += "  inferior a R$ 10,00: não é recolhida, soma-se à GPS da competência seguinte\n";
    return t;
}

std::string DomesticaTexto(const GuiaDomestica &d, int prCompetencia) {
    return "Simples Doméstico " + MesAnoTexto(prCompetencia) + "  empresa " + std::to_string(d.empresa) + "  total " +
           V(d.total) + "  (" + d.descricao + ")\n";
}

std::string ImpostosTexto(const ResumoImpostos &r) {
    return "Resumo dos impostos  empresa " + std::to_string(r.empresa) + ": GPS " + V(r.gps) + "  GPS rural " +
           V(r.gps_funrural) + "  GPS contratantes " + V(r.gps_contratantes) + "  IRRF " + V(r.irrf) + "  PIS " +
           V(r.pis) + "  FGTS " + V(r.fgts) + "  GRRF " + V(r.grrf) + "  sindical " + V(r.sindical) + "  doméstico " +
           V(r.domestico) + "  ISS " + V(r.iss) + "  crédito do trabalhador " + V(r.credito_trabalhador) +
           "  mensalidade sindical " + V(r.mensalidade_sindical) + "  contribuição confederativa " +
           V(r.contribuicao_confederativa) + "  taxa assistencial " + V(r.taxa_assistencial) + "  reversão salarial " +
           V(r.reversao_salarial) + "\n";
}

} // namespace resumo_gps

int RunResumoGps(const OpcoesResumoGps &o) {
    using namespace resumo_gps;
    PedidoResumoGps p = Valida(o);
    const BancoAberto aberto(o.banco->Caminho());
    if (p.empresa > 0)
        EmpresaDoPedido(p.empresa);
    if (EmpresasComFolhaGps(p).empty())
        throw EDadosInvalidos("Não há folha " + NomeDaFolha(p.tipo) + " gravada em " + MesAnoTexto(p.competencia) +
                              (p.empresa > 0 ? " na empresa " + std::to_string(p.empresa) : "") +
                              " (calcule-a com folha calcular)");
    const bool terminal = isatty(STDERR_FILENO);
    const ResultadoResumoGps r = LeResumoGps(p, [&](int feitas, int total, int empresa) {
        if (terminal)
            std::cerr << "\rresumo: empresa " << empresa << " (" << feitas << " de " << total << ")" << std::flush;
    });
    if (terminal)
        std::cerr << "\n";
    for (const GuiaGps &g : r.guias)
        std::cout << (o.json ? GuiaJson(g) + "\n" : GuiaTexto(g));
    for (const GuiaDomestica &d : r.domesticas)
        std::cout << (o.json ? DomesticaJson(d, p.competencia) + "\n" : DomesticaTexto(d, p.competencia));
    for (const ResumoImpostos &i : r.impostos)
        std::cout << (o.json ? ImpostosJson(i) + "\n" : ImpostosTexto(i));
    return 0;
}

} // namespace folha::app
