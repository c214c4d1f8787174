#include "EspelhoTexto.h"

#include "Command.h"

#include "platform/ReferenciaTexto.h"

#include <algorithm>
#include <cstdio>

namespace folha::app {

namespace espelho_texto {

std::string Valor(Currency c) { return c.ToString(2); }

std::string ItemTexto(const std::optional<ItemEspelho> &i) {
    if (!i)
        return Coluna("", 52);
    char ref[32];
    std::snprintf(ref, sizeof ref, "%8.2f", i->referencia);
    return Coluna(std::to_string(i->verba), 5) + " " + Coluna(i->descricao, 30) + ref + " " +
           Coluna(std::string(12 - std::min<size_t>(12, Valor(i->valor).size()), ' ') + Valor(i->valor), 12);
}

} // namespace espelho_texto

std::string BlocoTexto(const BlocoEspelho &b, int competencia) {
    std::string s =
        "Empresa " + std::to_string(b.empresa) + " " + b.nome_empresa + "  " + MesAnoTexto(competencia) + "\n";
    if (!b.pagamento.empty())
        s += (b.descricao_tipo.empty() ? std::string("Folha") : b.descricao_tipo) + " de " + MesAnoTexto(b.referencia) +
             " paga em " + b.pagamento.substr(8, 2) + "/" + b.pagamento.substr(5, 2) + "/" + b.pagamento.substr(0, 4) +
             "\n";
    s += "Colaborador " + std::to_string(b.codcol) + " " + b.nome;
    if (b.tomador)
        s += "  tomador " + std::to_string(b.tomador) + (b.desc_tomador.empty() ? "" : " " + b.desc_tomador);
    if (b.centro_custo)
        s += "  centro de custo " + std::to_string(b.centro_custo) +
             (b.desc_centro_custo.empty() ? "" : " " + b.desc_centro_custo);
    s += "\n";
    char aliq[32];
    std::snprintf(aliq, sizeof aliq, "%.2f", b.aliquota_efetiva_inss);
    s += "  base INSS " + espelho_texto::Valor(b.base_inss) + "  INSS " + espelho_texto::Valor(b.inss) + " (" + aliq +
         "%)  base IRRF " + espelho_texto::Valor(b.base_irrf) + "  IRRF " + espelho_texto::Valor(b.irrf) +
         "  base FGTS " + espelho_texto::Valor(b.base_fgts) + "  FGTS " + espelho_texto::Valor(b.fgts) +
         (b.grrf > Currency() ? "  GRRF " + espelho_texto::Valor(b.grrf) : "") + "\n";
    for (const LinhaEspelho &l : b.linhas)
        s += "  " + espelho_texto::ItemTexto(l.provento) + " | " + espelho_texto::ItemTexto(l.desconto) + "\n";
    s += "  proventos " + espelho_texto::Valor(b.proventos) + "  descontos " + espelho_texto::Valor(b.descontos) +
         "  líquido " + espelho_texto::Valor(b.liquido) + "\n";
    return s;
}

} // namespace folha::app
