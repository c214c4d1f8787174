#pragma once
// The RAIS record: the amounts of the annual RAIS return per employee and month, and the 13th salary
// and 13th-salary advance paid in a year that the calculations read from it.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>
#include <vector>

namespace folha {

#define TFICHARAIS_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFRAIS, "BDREFFRAIS")                                                                                     \
    C(MONEY, RENDFRAIS, "BDRENDFRAIS")                                                                                 \
    C(MONEY, A13FRAIS, "BDA13FRAIS")                                                                                   \
    C(MONEY, _13FRAIS, "BD13FRAIS")                                                                                    \
    C(MONEY, C13FRAIS, "BDC13FRAIS")                                                                                   \
    C(MONEY, FERIASRESCISAOFRAIS, "BDFERIASRESCISAOFRAIS")                                                             \
    C(MONEY, DIFSALPAGOFRAIS, "BDDIFSALPAGOFRAIS")                                                                     \
    C(MONEY, MULTARESCFRAIS, "BDMULTARESCFRAIS")                                                                       \
    C(MONEY, AVISOPREVIOFRAIS, "BDAVISOPREVIOFRAIS")                                                                   \
    C(REAL, HORASTRABFRAIS, "BDHORASTRABFRAIS")                                                                        \
    C(MONEY, VALHERESCFRAIS, "BDVALHERESCFRAIS")                                                                       \
    C(REAL, MESESHERESCFRAIS, "BDMESESHERESCFRAIS")                                                                    \
    C(MONEY, CONTAASS1FRAIS, "BDCONTAASS1FRAIS")                                                                       \
    C(MONEY, CONTAASS2FRAIS, "BDCONTAASS2FRAIS")                                                                       \
    C(MONEY, CONTRSINDFRAIS, "BDCONTRSINDFRAIS")                                                                       \
    C(MONEY, CONTASSISTFRAIS, "BDCONTASSISTFRAIS")                                                                     \
    C(MONEY, CONTCONFFRAIS, "BDCONTCONFFRAIS")

class TFichaRais : public TDAOFactory {
    FOLHA_TABELA(TFichaRais, TFICHARAIS_COLUNAS)
};

class TFichaRaisMGR : public tabela::TMgr<TFichaRaisMGR, TFichaRais> {
    FOLHA_MGR(TFichaRaisMGR, "QRHF_EMP_TFICHARAIS", "tbFichaRAIS", tabela::FolhaEmpresa)

public:
    //! The 13th salary paid per employee and month of the year, up to prRefFim (December when <= 0).
    void Select_Calculo13AnoFicha(const std::string &prEmp, const std::string &prcol, int prAno, int prRefFim);
    //! The same for the 13th-salary advance; an employee condition of parts joined by OR makes one
    //! select per part.
    void Select_CalculoAdiantamento13AnoFicha(const std::string &prEmp, const std::string &prcol, int prAno,
                                              int prRefFim);
    //! Record months of the year of prRef with a 13th salary.
    void Select_CalculoGeral13(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The record has a 13th salary for the employee in the month.
    bool Tem13NaFicha(int prEmp, int prCol, int prRef);

    //! The pay items of the employee that make the family-allowance and RAIS bases of a complementary
    //! payroll: the normal and service-taker items of prRef (up to prRefFIM when not 0) and of earlier
    //! termination months whose notice projects into prRef; discount items negated.
    void Select_CalculoFolhaComplementar(int prEmp, int prCol, int prRef, TDateTime prDataPagto, int prRefFIM);
    //! The same for an intermittent convocation, for the month prRef alone.
    void Select_CalculoFolhaComplementarInt(int prEmp, int prCol, int prCodContTI, int prRef, TDateTime prDataPagto);

    //! The parts of an employee condition joined by " OR ", each beginning at its "(".
    static std::vector<std::string> PartesOr(const std::string &prCondicao);
};

} // namespace folha
