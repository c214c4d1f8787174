// HR enumerations and the names of pay-item origins.
#include "platform/ombrel/uRHTypes.h"

#include <gtest/gtest.h>

#include <set>

using namespace folha;

// Looks up the display names of pay-item origins, first for chosen pairs and then for each ordinal
// of the enumeration, so an origin added without a name of its own fails here.
TEST(RHTypes, OriginNames) {
    struct Row {
        TOrVerba origem;
        const char *nome;
    } rows[] = {
        {TOrVerba::tovSind, "Sindicato"},
        {TOrVerba::tovCC, "Centro de Custo"},
        {TOrVerba::tovFuc, "Função"},
        {TOrVerba::tovnCC, "Exclusão por Centro de Custo"},
        {TOrVerba::tovCreditoTrabalhador, "Crédito do Trabalhador"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(TPreencheCombosRH::GetDescOrigemVerbas(r.origem), r.nome);
}

TEST(RHTypes, EveryOriginHasItsOwnNameThatFitsTheDumpColumn) {
    std::set<std::string> nomes;
    for (int i = 0; i < EnumCount<TOrVerba>(); ++i) {
        std::string nome = TPreencheCombosRH::GetDescOrigemVerbas(EnumFromOrdinal<TOrVerba>(i));
        EXPECT_FALSE(nome.empty()) << i;
        EXPECT_LE(nome.size(), 50u) << nome; // pay-item dumps pad the origin's name to 50
        nomes.insert(nome);
    }
    // The set keeps a repeated name once, so two origins sharing a name make it smaller than the
    // enumeration.
    EXPECT_EQ(nomes.size(), size_t(EnumCount<TOrVerba>()));
}
