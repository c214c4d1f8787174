/*
 * Fills text grids with the stored overflows or roundings of an employee, or with the origin of
 * the pay items of a calculation in memory. One class serves both stored lists, and a flag fixed
 * at construction chooses the table and the columns. Each Carrega rebuilds its grid from nothing
 * and then disables the screen underneath, and FormClose enables it again. The two calls therefore
 * have to be paired, or the screen below stays locked.
 */
#include "screens/consultations/uConsultaEstourosArredondamentos.h"

#include "foundation/uString_JOV.h"
#include "foundation/uVerbaGrid.h"
#include "platform/StringUtils.h"
#include "screens/consultations/uArredondamentoDBMGR.h"
#include "screens/consultations/uEstouroDBMGR.h"

#include <memory>

namespace folha {

// The base class receives no owner; prOwner is kept just to lock and unlock that screen, so it
// must still exist when FormClose runs.
TfrConsultaCarregados::TfrConsultaCarregados(TComponent *prOwner, bool prEstouros)
    : TTela(nullptr), FDono(prOwner), FEstouros(prEstouros) {
    Caption = prEstouros ? "Consulta de estouros" : "Consulta de arredondamentos";
}

void TfrConsultaCarregados::Carrega(int prEmpresa, int prColaborador) {
    // A code of zero or less produces no condition, which widens the list to every company or
    // employee.
    const std::string emp = prEmpresa > 0 ? "BDCODEMP = " + std::to_string(prEmpresa) : "",
                      col = prColaborador > 0 ? "BDCODCOL = " + std::to_string(prColaborador) : "";
    lvLista = TGradeVisao();
    // Splits a year-and-month number: 202503 gives 3 and 2025, padded to "03/2025".
    auto mes = [](int ref) { return StrZero(ref % 100, 2) + "/" + std::to_string(ref / 100); };
    auto valor = [](Currency v) { return Trim(TString_JOV::GetMascara(v, 15, 2)); };
    if (FEstouros) {
        lvLista.colunas = {
            {"Empresa", {}}, {"Colaborador", {}}, {"Competência", {}}, {"Valor", {"direita"}}, {"Tipo", {}}};
        std::unique_ptr<TEstouroMGR> m(TEstouroMGR::CreateMgr(nullptr));
        m->Selec_Consulta(emp, col, 0, TTipoCalculoRH::tcalcFolhaNormal);
        // The counter makes the row key unique ("e0", "e1"), since the same employee can appear in
        // several months.
        for (int n = 0; !m->Eof(); m->Next(), ++n)
            lvLista.linhas.push_back(
                {"e" + std::to_string(n),
                 {{std::to_string(m->FN("BDCODEMP").AsInteger()), {}},
                  {std::to_string(m->FN("BDCODCOL").AsInteger()), {}},
                  {mes(m->FN("BDREFEST").AsInteger()), {}},
                  {valor(m->FN("BDVALEST").AsCurrency()), {"direita"}},
                  {m->FN("BDTIPO").AsInteger() == 0 ? "Levado ao mês seguinte" : "Descontado", {}}}});
    } else {
        lvLista.colunas = {{"Empresa", {}}, {"Colaborador", {}}, {"Competência", {}}, {"Valor", {"direita"}}};
        std::unique_ptr<TArredondamentoMGR> m(TArredondamentoMGR::CreateMgr(nullptr));
        m->Selec_Consulta(emp, col, 0, TTipoCalculoRH::tcalcFolhaNormal);
        for (int n = 0; !m->Eof(); m->Next(), ++n)
            lvLista.linhas.push_back({"a" + std::to_string(n),
                                      {{std::to_string(m->FN("BDCODEMP").AsInteger()), {}},
                                       {std::to_string(m->FN("BDCODCOL").AsInteger()), {}},
                                       {mes(m->FN("BDREFARRE").AsInteger()), {}},
                                       {valor(m->FN("BDVALARRE").AsCurrency()), {"direita"}}}});
    }
    // Done last, so an exception while reading leaves the screen underneath enabled.
    if (TTela *dono = TelaDe(FDono))
        dono->Habilitado = false;
}

void TfrConsultaCarregados::FormClose() {
    if (TTela *dono = TelaDe(FDono))
        dono->Habilitado = true;
}

// Works on the list it is given, without a query, and keeps its order; the grid holds copies as
// text and does not follow later changes to the items.
void TfrConsultaOrigemVerbas::Carrega(const TListaVerbasGrid &prLista) {
    lvLista = TGradeVisao();
    lvLista.colunas = {{"Verba", {}}, {"Descrição", {}}, {"Valor", {"direita"}}, {"Origem", {}}};
    int n = 0;
    for (const auto &v : prLista) {
        // The general description of the origin comes first, followed by the item's own complement
        // when it has one.
        std::string origem = TPreencheCombosRH::GetDescOrigemVerbas(v->FOrVerba);
        if (!v->FDescCompOrVerba.empty())
            origem += " " + v->FDescCompOrVerba;
        lvLista.linhas.push_back(
            {"o" + std::to_string(n++),
             {{std::to_string(v->FCodVerba), {}},
              {v->FDescVerba, {}},
              {Trim(TString_JOV::GetMascara(Currency::FromDouble(v->FValorVerba), 15, 2)), {"direita"}},
              {origem, {}}}});
    }
    if (TTela *dono = TelaDe(FDono))
        dono->Habilitado = false;
}

// Undoes the lock set at the end of Carrega.
void TfrConsultaOrigemVerbas::FormClose() {
    if (TTela *dono = TelaDe(FDono))
        dono->Habilitado = true;
}

} // namespace folha
