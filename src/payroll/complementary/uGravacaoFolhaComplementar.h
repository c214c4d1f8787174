#pragma once
// What the write of a calculated complementary payroll does alike for the plain payroll, its shares per
// service taker and the complementary payrolls of intermittent convocations (plain and per taker): when
// there is something to store, the rows of its items, the header's 13th-salary months and the emptying of
// the write sets. The kinds' item tables differ in their key columns (month or taker month, convocation,
// share) and in a few column names; each kind sets those in its own callback, called once per row right
// after the row is appended.
#include "engine/uCalculo.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/uGravacaoVerbas.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <array>
#include <string>

namespace folha::gravacao_complementar {

//! Something to store: a net pay, or a positive item other than rounding ("9.001", "9.002").
inline bool TemValorAPagar(const TCalculo &prCalculo, const TResultadoFolhaComplementar &prResultado) {
    bool paga = !prResultado.Calculo.Liquido.IsZero();
    for (const auto &v : *prCalculo.FVerbas)
        if (!paga && v->wValor > Currency()) {
            const std::string nivel2 = v->ClaVerNivel(2);
            paga = nivel2 != "9.001" && nivel2 != "9.002";
        }
    return paga;
}

//! One row per item with a value; a zero item only for a negative integral value of a "0.601"
//! classification, stored as its value. prChave(item) sets the row's keys and the columns each table
//! names its own way (the integral value, the item's origin).
template <class TGravacao, class TChave> void GravaVerbas(TGravacao &g, const TVerbasCalc &prVerbas, TChave prChave) {
    for (const auto &v : prVerbas) {
        const bool negativo601 = v->wValor.IsZero() && v->wValorInt < Currency() && v->ClaVerNivel(2) == "0.601";
        if (v->wValor.IsZero() && !negativo601)
            continue;
        g.Post();
        g.Append();
        prChave(*v);
        gravacao_verbas::CopiaVerbaFC(g, *v);
        g.SetVALVFC(negativo601 ? v->wValorInt : v->wValor);
        gravacao_verbas::CopiaFormulasVerba(g, *v);
        g.Post();
    }
}

//! The header's flags of the months that give right to the 13th salary (BDJAN ... BDDEZ, "TRUE"/"FALSE").
template <class TCabecalho> void GravaMesesDireito13(TCabecalho &m, const std::array<bool, 12> &prDireito) {
    static const char *const kMeses[12] = {"BDJAN", "BDFEV", "BDMAR", "BDABR", "BDMAI", "BDJUN",
                                           "BDJUL", "BDAGO", "BDSET", "BDOUT", "BDNOV", "BDDEZ"};
    for (int mes = 0; mes < 12; ++mes)
        m.FieldByName(kMeses[mes]).SetValue(Variant(std::string(prDireito[size_t(mes)] ? "TRUE" : "FALSE")));
}

//! Empties the write sets of a plain complementary payroll's manager: items, alimony, details and header.
template <class TMgr> void RollbackGravacao(TMgr &m) {
    if (m.FDAOVerbaFC)
        m.FDAOVerbaFC->RollbackVerbaFComp();
    if (m.FDAODepPensao)
        m.FDAODepPensao->RollbackDepPensao();
    if (m.FDAODetVerba)
        m.FDAODetVerba->RollbackVerbaDetalheFC();
    tabela::Rollback(m);
}

} // namespace folha::gravacao_complementar
