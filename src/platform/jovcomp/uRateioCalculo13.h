#pragma once
// The cost sharing of a stored calculation among the cost centres and service takers of the
// employee's allocation rows: the queries that detail a calculation by allocation, and the rows that
// keep the shares. TRateioCalculo13 keeps them for the 13th salary (QRHF_EMP_T13SAL_RAT, one row per
// allocation, and QRHF_EMP_TVERBA_13_RAT, the items of each allocation).
#include "platform/Currency.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace folha {

class TRateioCalculo {
public:
    TRateioCalculo();
    virtual ~TRateioCalculo();
    //! The employee's allocation rows: BDCODEMP, BDCODCOL, BDORDEM, BDTEMPO, BDDATAENTRADA, BDNOMCTA.
    std::unique_ptr<TSQLMGR> FDaoProporc;
    //! Stored items of a calculation: BDCODEMP, BDCODCOL, BDCODVER and its amounts.
    std::unique_ptr<TSQLMGR> FDaoVerbasCalc;
    //! Stored items per allocation, keyed by BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDORDEM.
    std::unique_ptr<TSQLMGR> FDaoVerbasRat;
    //! Appends to prScript the statements that store the shares of the calculations of the conditions
    //! ("colcon.bdcodemp = 1") and reference that were shared since the last call (prChave: reserved, 0).
    virtual void CalculaRateio(const std::string &prCondEmp, const std::string &prCondCol, int prChave, int prRef,
                               TListaScript &prScript) = 0;
    //! Forgets the shares not yet stored.
    virtual void Limpa() = 0;
};

//! One allocation's share of a 13th salary.
struct TParteRateio13 {
    int Ordem = 0;
    Currency FGTS;
    //! Item code -> reference, auxiliary reference, value.
    std::vector<std::pair<int, std::array<Currency, 3>>> Verbas;
};

class TRateioCalculo13 : public TRateioCalculo {
public:
    //! The allocation rows in force in the reference's year of every employee of the company, ordered
    //! by employee and entry (ParaCadaLinhaDoColaborador reaches one employee's); read once per
    //! reference and company.
    void SelectProporc(int prRef, int prCodEmp);
    //! The stored items of the employee's 13th salary of the reference.
    void SelectVerbasCalc(int prCodEmp, int prCodCol, int prRef);
    //! The stored items per allocation of the employee's 13th salary of the reference.
    void SelectVerbasRat(int prCodEmp, int prCodCol, int prRef);
    //! Keeps the shares of one employee's 13th salary until CalculaRateio (replacing earlier ones).
    void Guarda(int prCodEmp, int prCodCol, int prRef, std::vector<TParteRateio13> prPartes);
    void CalculaRateio(const std::string &prCondEmp, const std::string &prCondCol, int prChave, int prRef,
                       TListaScript &prScript) override;
    void Limpa() override { FPartes.clear(); }
    //! Shares again the stored 13th salaries of the reference of the companies (and employees, none: all)
    //! among the allocation rows by their time, as the calculation shares them, and appends the rows that
    //! store the shares to prScript (the earlier shares of each of those 13th salaries leave with them).
    //! An employee without allocation rows keeps no shares.
    void RecalculaGravados(const std::vector<int> &prEmpresas, const std::vector<int> &prColaboradores, int prRef,
                           TListaScript &prScript);

private:
    //! (company, employee, reference) -> the allocations' shares.
    std::map<std::tuple<int, int, int>, std::vector<TParteRateio13>> FPartes;
    std::pair<int, int> FProporcLida{0, 0}; //!< reference and company of the allocation rows read
};

} // namespace folha
