#pragma once
// Agreements of reduction of the working hours and of suspension of the contract of an employee
// (QRH_EMP_TREDUCAOCOL), from BDDATAINIREDSAL to BDDATAFIMREDSAL: the reduced daily, monthly and weekly
// hours, the percentage of the reduction, the reduced base salary, and for the stability at
// termination the days of reduction or suspension and the days first agreed. The table class and its
// manager.
#include "platform/jovcomp/uTabela.h"

#include <array>
#include <optional>
#include <set>
#include <utility>

namespace folha {

#define TQRH_EMP_TREDUCAOCOL_COLUNAS(C)                                                                                \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATAINICIO, "BDDATAINIREDSAL")                                                                             \
    C(DATE, DATAFIM, "BDDATAFIMREDSAL")                                                                                \
    C(MONEY, PERCREDUCAO, "BDPERCREDSAL")                                                                              \
    C(MONEY, DIAREDSAL, "BDDIAREDSAL")                                                                                 \
    C(MONEY, MESREDSAL, "BDMESREDSAL")                                                                                 \
    C(MONEY, SEMREDSAL, "BDSEMREDSAL")                                                                                 \
    C(MONEY, SALBASEREDUZIDO, "BDSALBASEREDUZIDO")                                                                     \
    C(BOOL, SUSPENSAO, "BDSUSPENSAO")                                                                                  \
    C(INT, DIASREDSUSP, "BDDIASREDSUSP")                                                                               \
    C(INT, DIASACORDOINI, "BDDIASACORDOINI")

class TQRH_EMP_TREDUCAOCOL : public TDAOFactory {
    FOLHA_TABELA(TQRH_EMP_TREDUCAOCOL, TQRH_EMP_TREDUCAOCOL_COLUNAS)
};

class TQRH_EMP_TREDUCAOCOLMGR : public tabela::TMgr<TQRH_EMP_TREDUCAOCOLMGR, TQRH_EMP_TREDUCAOCOL> {
    FOLHA_MGR(TQRH_EMP_TREDUCAOCOLMGR, "QRH_EMP_TREDUCAOCOL", "tbReducaoCol", tabela::RHEmpresa)
    FOLHA_GRAVACAO(ReducaoCol)

public:
    //! The agreements of the employee that touch the reference month, in start order.
    void Select_Reducao_Mes(int prCodEmp, int prCodCol, int prRef);
    //! The agreements of the employee in start order; with a limit, those starting on or before it.
    void Select_Reducao_Estabilidade(int prCodEmp, int prCodCol, TDateTime prLimite = TDateTime());
    //! The agreements of the employee starting in the year, in start order.
    void Select_Reducao_Estabilidade_Ano(int prCodEmp, int prCodCol, int prAno);

    //! What a proportioned figure of the month stands for: the salary, the daily or the monthly hours.
    enum class TFiguraReducao { frSalario, frHorasDiarias, frHorasMensais };
    //! The figure of the month under the agreements of the reference: over the days worked, the days
    //! under an agreement take its reduced figure (a suspension none) and the other days prCheio; 0 when
    //! no agreement touches the month or no day is worked. The figures of a salary reduced by a
    //! percentage only take the percentage off prCheio.
    Currency GetReducaoProporcionalizada(int prCodEmp, int prCodCol, int prRef, Currency prDiasTrab, int prDiasMes,
                                         TFiguraReducao prFigura, Currency prCheio);
    //! The same for a complementary payroll: the agreements as they stand now.
    Currency GetReducaoProporcionalizadaComplementar(int prCodEmp, int prCodCol, int prRef, Currency prDiasTrab,
                                                     int prDiasMes, TFiguraReducao prFigura, Currency prCheio) {
        return GetReducaoProporcionalizada(prCodEmp, prCodCol, prRef, prDiasTrab, prDiasMes, prFigura, prCheio);
    }

private:
    //! The employee has no agreement at all: most have none, and one read of who has any spares a
    //! select per employee.
    bool SemAcordos(int prCodEmp, int prCodCol);
    std::array<int, 3> FChaveMes{-1, -1, -1}; //!< company, employee and month of the selection (-1: other)
    std::optional<std::set<std::pair<int, int>>> FComAcordos; //!< (company, employee) with some agreement
};

} // namespace folha
