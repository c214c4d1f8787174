#pragma once
// Pay items of the stored normal payroll (QRHF_EMP_TVERBAFN): one row per company, employee,
// payroll month and pay item. The same manager writes the items with the header (the write set
// of the payroll's record manager) and reads them back for the calculations, returns and screens.
// The calculation base reads the register's indemnity items through it, hence its place here.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBAFN_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFVFN, "BDREFVFN")                                                                                       \
    C(MONEY, REFAUXVFN, "BDREFAUXVFN")                                                                                 \
    C(MONEY, VALVFN, "BDVALVFN")                                                                                       \
    C(MONEY, VALVIFN, "BDVALVIFN")                                                                                     \
    C(BOOL, IGNREFAVFN, "BDIGNREFAVFN")                                                                                \
    C(BOOL, IGNREFVFN, "BDIGNREFVFN")                                                                                  \
    C(BOOL, IGNVALVFN, "BDIGNVALVFN")                                                                                  \
    C(INT, ORVERBAFN, "BDORVERBAFN")                                                                                   \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(MEMO, FORMREFAUX, "BDFORMREFAUX")                                                                                \
    C(MEMO, FORMREF, "BDFORMREF")                                                                                      \
    C(MEMO, FORMVAL, "BDFORMVAL")                                                                                      \
    C(BOOL, ALTINT, "BDALTINT")                                                                                        \
    C(DATE, DATAINIFOL, "BDDATAINIFOL")                                                                                \
    C(DATE, DATAFIMFOL, "BDDATAFIMFOL")

class TVerbaFN : public TDAOFactory {
    FOLHA_TABELA(TVerbaFN, TVERBAFN_COLUNAS)
};

class TVerbaFNMGR : public tabela::TMgr<TVerbaFNMGR, TVerbaFN> {
    FOLHA_MGR(TVerbaFNMGR, "QRHF_EMP_TVERBAFN", "tbVerbaFN", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaFN)

public:
    //! The reader of the previous month's items ("tbVerbasMesAnt").
    static TVerbaFNMGR *CreateMgr2(TComponent *prOwner);
    //! Opens the empty write set.
    void PrepareGravacao();

    // --- the items of one stored payroll ------------------------------------------------------------------
    //! Deletes the items of a payroll (the only deletion of items by themselves).
    void Delete_ProcessoCalculo(int prCodEmp, int prCodCol, int prRef);
    //! Loads the items of a payroll; true when some row was found.
    bool SearchCalculo(int prCodEmp, int prCodCol, int prRef);
    //! The same over the union of the normal and the complementary items.
    bool SearchCalculoFN_FC(int prCodEmp, int prCodCol, int prRef);

    // --- selects of the calculations -------------------------------------------------------------------------
    //! The items with the company and employee conditions and the reference (0: any).
    void Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! The same over the union of the normal and the complementary items.
    void Select_Calculo_FolhaNormal(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Items of the earlier payrolls that the complementary launches of the reference point to.
    void Select_Calc_Periodo(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Stored bases of the normal and taker payrolls of a month per employee, with the cost centre's account.
    void Select_Bases_Mes_Anterior(const std::string &prCodEmp, const std::string &prCodCol, int prRefAnt);
    //! Register items of classification 7.001.1.4 (indemnities).
    void Select_VerbasIndenizacao();
    //! The previous month's normal, taker, complementary and intermittent items, with their classification.
    void Select_Verbas_Mes_Anterior(const std::string &prCodEmp, const std::string &prCodCol, int prRefAnt,
                                    TDateTime prDataIniServTI);

    // --- selects for other kinds, returns and screens ---------------------------------------------------------
    //! Salary per employee and seven-character salary class (CAGED).
    void Select_Caged(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Health-plan items of a normal payroll.
    void Select_ProcessoPlanoSaudeFN(int prCodEmp, int prCodCol, int prRef);
    //! Health-plan items of a taker payroll.
    void Select_ProcessoPlanoSaudeFT(int prCodEmp, int prCodCol, int prRef);
    //! Items of the normal and taker payrolls with their incidences (HomologNet); 0 = any.
    void Select_Verba_CalcInd_HN(int prCodEmp, int prCodCol, int prRef);
    //! Previous month's items of the normal, taker, complementary and complementary-taker payrolls.
    void Select_Verbas_Mes_Anterior_FC(const std::string &prCodEmp, const std::string &prCodCol, int prRefAnt);
    //! The items of an employee's stored month with the totals of their payroll (normal or taker shares
    //! summed), for the individual calculation screen; 0 = any.
    void Select_Verbas_CalcInd(int prCodEmp, int prCodCol, int prRef);
    //! The items of every stored payroll of a month (or of the months up to prRefFim) with the totals of
    //! their payroll, for the grouped complementary payroll: normal and taker payrolls, those of a
    //! termination whose notice ends in the month, the complementary payrolls paid before prDataPag
    //! (YYYYMMDD; before the payment of the normal payroll of prRefVincFN when given), other than
    //! prDataPagIni, of the agreement prCodAcConv when above 0, and the 13th salary where it applies.
    void Select_Calc_Folha_Norma_Comp(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc,
                                      int prDataPag, int prRefFim, int prRefVincFN, int prDataPagIni, int prCodAcConv);

    //! The where text of Select_Calc: the conditions and "BDREFFN = " the reference, joined by " and ".
    static std::string WhereCalc(const std::string &prCodEmp, const std::string &prCodCol, int prRef,
                                 const std::string &prCampoRef = "BDREFFN");
    //! A condition text upper-cased with BDCODEMP and BDCODCOL qualified by the alias ("FOL.").
    static std::string Qualifica(const std::string &prCond, const std::string &prAlias);
};

} // namespace folha
