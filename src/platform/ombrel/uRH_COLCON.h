#pragma once
// Employees' contracts (QRH_EMP_TCOLCON): the table class and its manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TRH_COLCON_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(STR, NOMCOL, "BDNOMCOL", 100)                                                                                    \
    C(STR, CPFCOL, "BDCPFCOL", 14)                                                                                     \
    C(STR, MATRICULA, "BDMATRICULA", 30)                                                                               \
    C(DATE, DATANASCCOL, "BDDATANASCCOL")                                                                              \
    C(DATE, DATAADMCOL, "BDDATAADMCOL")                                                                                \
    C(INT, TIPOCOL, "BDTIPOCOL")                                                                                       \
    C(INT, CLASSECOL, "BDCLASSECOL")                                                                                   \
    C(INT, CONTRCOL, "BDCONTRCOL")                                                                                     \
    C(INT, CATEGORIACOL, "BDCATEGORIACOL")                                                                             \
    C(MONEY, SALCOL, "BDSALCOL")                                                                                       \
    C(MONEY, HORASMESCOL, "BDHORASMESCOL")                                                                             \
    C(MONEY, HORASSEMCOL, "BDHORASSEMCOL")                                                                             \
    C(BOOL, INTERMITENTE, "BDINTERMITENTE")                                                                            \
    C(BOOL, AULISTA, "BDAULISTA")                                                                                      \
    C(INT, CODCONTRATO, "BDCODCONTRATO")                                                                               \
    C(INT, CODSINTRAB, "BDCODSINTRAB")                                                                                 \
    C(INT, CODPLAFUC, "BDCODPLAFUC")                                                                                   \
    C(INT, CODTFUC, "BDCODTFUC")                                                                                       \
    C(MONEY, PERCFGTSCOL, "BDPERCFGTSCOL")                                                                             \
    C(INT, PENSAONOVA, "BDPENSAONOVA")

class TRH_COLCON : public TDAOFactory {
    FOLHA_TABELA(TRH_COLCON, TRH_COLCON_COLUNAS)
};

class TRH_COLCONMGR : public tabela::TMgr<TRH_COLCONMGR, TRH_COLCON> {
    FOLHA_MGR(TRH_COLCONMGR, "QRH_EMP_TCOLCON", "tbColCon_RH", tabela::RHEmpresa)

public:
    //! The contracts of the company and employee conditions (SQL texts on BDCODEMP and BDCODCOL;
    //! empty for all), ordered by company and employee.
    void Select_Cadastro(const std::string &prCondEmpresa, const std::string &prCondColaborador);
    //! Positions on a contract; false when absent.
    bool SearchCol(int prCodEmp, int prCodCol);

    // --- the individual calculation screens -----------------------------------------------------------
    //! The employee's contract in the company (prRef, the screen's month, is kept for the callers' shape);
    //! true and positioned when there is one.
    bool Search_Calculo_Individual(int prCodEmp, int prCodCol, int prRef);
    //! The first, last, following or preceding contract of the company from the one given; true and
    //! positioned when there is one.
    bool Search_Calculo_Individual_First(int prCodEmp, int prCodCol, int prRef);
    bool Search_Calculo_Individual_Last(int prCodEmp, int prCodCol, int prRef);
    bool Search_Calculo_Individual_Next(int prCodEmp, int prCodCol, int prRef);
    bool Search_Calculo_Individual_Prior(int prCodEmp, int prCodCol, int prRef);
    //! The employee is the company's first, respectively last, by code.
    bool GetPrimeiroColaborador(int prCodEmp, int prCodCol, int prRef);
    bool GetUltimoColaborador(int prCodEmp, int prCodCol, int prRef);
    //! The contract's admission data the individual calculation's tabs show at the month prRef: BDDATAADMCOL,
    //! BDDATAADICCOL, BDDATAFIMPRAZO1COL, BDDATAFIMPRAZO2COL, BDDATATRF (arrival by transfer), the hours
    //! BDHORASMENSAISCOL, BDHORASSEMANAISCOL, BDHORASDIARIASCOL and the additionals BDPERCINSALUBCOL,
    //! BDINCIDINSALUBCOL, BDPERCPERCULCOL, BDINCIDPERICULCOL, BDPERCNOTURNOCOL, BDINCIDNOTURNOCOL, from the
    //! calculation data in force in the month or, without them, from the contract. True when there is one.
    bool Select_Calc_Ind_Aba_Admissionais(int prCodEmp, int prCodCol, int prRef);
    //! The registration data of the tab "Cadastrais": BDCODCLA, BDDESCCLA, BDSEXOCOL, BDDATANASCCOL,
    //! BDEMAILCOL, BDFORMAPAGTOCOL, BDTIPOCOL (the month's calculation data, else the contract's).
    bool Select_Calc_Ind_Aba_Cadastrais(int prCodEmp, int prCodCol, int prAno, int prMes);
    //! The contract is intermittent.
    bool IsIntermitente(int prCodEmp, int prCodCol, int prRef, int prAux);
    //! The intermittent contracts of a company (every company with 0) or of one employee, one text each
    //! in `prTextos`: none, a single one, or several.
    enum TTipoAvisoIntermitente { TfaNenhum, TfaUnica, TfaVarias };
    //! What asks: a calculation, or a report.
    enum TTipoFormIntermitente { TfaCalculo, TfaRelatorio };
    TTipoAvisoIntermitente VerificaIntermitente(TComponent *prOwner, int prCodEmp, int prCodCol,
                                                TTipoFormIntermitente prTipo, bool prLista, const std::string &prTexto,
                                                std::vector<std::string> &prTextos);
};

} // namespace folha
