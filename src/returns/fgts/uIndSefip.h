#pragma once
// The FGTS individualisation of one company and month. The FGTS of the month is due on the sum of the
// bases at each rate, cut to two decimals, while each payroll rounds its employee's FGTS apart: this
// engine corrects each employee's values against his own bases, spreads the cents left of each rate over
// the employees, and writes every changed value back into the stored payrolls and their FGTS postings in
// one script, with an audit entry. It walks the selection of TIndividualizaFGTSMGR.
//
// The five kinds of FGTS value: FN the normal payroll, FE the vacation paid in it, 13FN the 13th salary a
// termination paid, A13 the 13th-salary advance, S13 the 13th salary. A record's taker code tells which
// stored payroll FN, FE and 13FN belong to: below zero the normal payroll, zero or above the payroll
// split among service takers (0 for shares without a taker).
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace folha {

class TAd13SalarioMGR;
class T13SalarioMGR;
class TFolhaNormalMGR;
class TFolhaTomadorMGR;
class TIndividualizaFGTSMGR;
class TReferencia_JOV;
class TfrStatusProcesso;
class TLogEvent;

//! The corrected values of one employee under one rate (all zero when created).
struct TValoresFGTSSefip {
    int FCodEmp = 0, FCodCol = 0, FCodTPCC = 0;
    Currency FBaseFGTSFN, FValorFGTSFN, FBaseFGTSFE, FValorFGTSFE, FBaseFGTS13FN, FValorFGTS13FN;
    Currency FBaseFGTSA13, FValorFGTSA13, FBaseFGTSS13, FValorFGTSS13;

    Currency GetSomaBases() const;
    Currency GetSomaValores() const;
};

//! The records of one rate, in order of creation.
class TListaValFGTSSefip {
public:
    //! Appends a new record of the employee.
    TValoresFGTSSefip *Add(int prCodEmp, int prCodCol);
    //! The first record of the employee, or nullptr.
    TValoresFGTSSefip *Get(int prCodEmp, int prCodCol) const;
    int Count() const { return int(FListaValFGTS.size()); }
    void Clear();
    TValoresFGTSSefip *GetItem(int prIndex) const;
    void SetItem(int prIndex, std::unique_ptr<TValoresFGTSSefip> prValor);

private:
    static long long Chave(int prCodEmp, int prCodCol) { return (long long)prCodEmp << 32 | unsigned(prCodCol); }
    std::vector<std::unique_ptr<TValoresFGTSSefip>> FListaValFGTS;
    std::unordered_map<long long, int> FIndice; //!< first record of each employee
};

//! One FGTS rate of one taker: its own totals (what the employees without a record hold, and what the
//! records leave out) and the records; the two together are the rate's totals.
class TPercentualFGTS {
public:
    explicit TPercentualFGTS(Currency prPerc) : FPerc(prPerc) {}
    //! The employee's record, created (with the taker code of the rate) when missing.
    TValoresFGTSSefip *Add(int prCodEmp, int prCodCol);
    TValoresFGTSSefip *Get(int prCodEmp, int prCodCol) const { return FListaColabs.Get(prCodEmp, prCodCol); }
    void IncFGTS(Currency prBase, Currency prValor);
    void DecFGTS(Currency prBase, Currency prValor);
    void ClearFGTS() { FBaseFGTS = FValorFGTS = Currency(); }
    Currency GetBaseFGTS() const;
    Currency GetValorFGTS() const;
    //! The rate of the summed bases cut to two decimals, less the values.
    Currency GetDiferenca() const;
    //! The same with the rate rounded to two decimals.
    Currency GetDiferencaArredonda() const;

    Currency FPerc;
    Currency FBaseFGTS, FValorFGTS;
    TListaValFGTSSefip FListaColabs;
    int FCodTPCC = 0;
};

//! One service taker (the normal payroll is taker -1) and its rates.
class TTomadorSefip {
public:
    explicit TTomadorSefip(int prTomador) : FTomador(prTomador) {}
    //! Appends a new rate with the taker's code.
    TPercentualFGTS *Add(Currency prPerc);
    //! The first rate equal to prPerc, or nullptr.
    TPercentualFGTS *Get(Currency prPerc) const;
    int Count() const { return int(FListaPercs.size()); }
    TPercentualFGTS *GetItem(int prIndex) const;
    void SetItem(int prIndex, std::unique_ptr<TPercentualFGTS> prPerc);

    int FTomador = 0;
    std::vector<std::unique_ptr<TPercentualFGTS>> FListaPercs;
};

//! The totals of one rate over all takers.
struct TTotPercFGTS {
    Currency FPerc, FBaseFGTS, FValorFGTS;
    Currency GetDiferenca() const;
};

//! The takers of the company in progress, in order of first appearance, and the rates' totals.
class TListaTomadoresSefip {
public:
    TTomadorSefip *Add(int prTomador);
    TTomadorSefip *Get(int prTomador) const;
    int Count() const { return int(FListaTomadores.size()); }
    //! Records over all takers and rates.
    int CountColaboradores() const;
    void Clear();
    TTomadorSefip *GetItem(int prIndex) const;
    void SetItem(int prIndex, std::unique_ptr<TTomadorSefip> prTomador);
    //! Sums each rate's totals (its own and its records') per rate over the takers (equal rates summed
    //! before cutting) into the rates' totals, and answers the sum of their differences.
    Currency GetDiferenca();
    //! The totals of a rate from the last GetDiferenca, or nullptr.
    TTotPercFGTS *GetPercLista(Currency prPerc) const;
    const std::vector<std::unique_ptr<TTotPercFGTS>> &Percentuais() const { return FListaPercs; }
    //! Every record: takers in order, their rates in order, the rates' records in order.
    TValoresFGTSSefip *First();
    TValoresFGTSSefip *Next();

private:
    TValoresFGTSSefip *Atual();
    std::vector<std::unique_ptr<TTomadorSefip>> FListaTomadores;
    std::vector<std::unique_ptr<TTotPercFGTS>> FListaPercs;
    int FI = 0, FJ = 0, FZ = 0;
    TTomadorSefip *FT = nullptr;
    TPercentualFGTS *FP = nullptr;
};

//! What one company's individualisation wrote for one employee and taker: the new values (zero where
//! the kind was not written).
struct TValoresGravadosFGTS {
    int CodEmp = 0, CodCol = 0, CodTPCC = 0;
    Currency FN, FE, FGTS13FN, A13, S13;
};

class TIndSefip : public TComponent {
public:
    //! The engine on the selection prDAO (a TIndividualizaFGTSMGR after SelectProcessoWithCount) of the
    //! month prAAAAMM.
    TIndSefip(TComponent *prOwner, TDAOFactory *prDAO, int prAAAAMM);
    ~TIndSefip() override;
    std::string ClassName() const override { return "TIndSefip"; }

    //! Keeps the status frame and the progress maximum (0: twice the rows of the selection), then
    //! processes the company of the current row.
    void Individualiza(TfrStatusProcesso *&prfrStatusProcesso, int prTotRegs);
    //! Processes the company of the current row, which must be its first: correction, distribution,
    //! write-back. Leaves the cursor on the first row of the next company, or at the end.
    void Individualiza();

    //! The row is a termination whose FGTS goes through the GRRF (in the month with GRRF 1 or 2, or in the
    //! next month with the previous month's FGTS and GRRF 1 or 2): it is not individualised.
    static bool LinhaGRRF(TDAOFactory &prDados, int prRef);

    //! What the last Individualiza wrote, employee by employee.
    const std::vector<TValoresGravadosFGTS> &Gravados() const { return FGravados; }
    //! The audit text of the last Individualiza ("" when nothing was written).
    const std::string &TextoLog() const { return FTextoLog; }
    TListaTomadoresSefip &ListaTomadores() { return *FListaTomadores; }

    bool FGravaLog = true;

    // --- the current row of the selection -------------------------------------------------------
    int GetCODEMP();
    int GetCODCOL();
    int GetCODCENTRO();
    int GetCODTPCC();
    std::string GetCNPJ();
    std::string GetPISCOL();
    Currency GetPERCFGTSCOL();
    Currency GetBaseFGTSFN();
    Currency GetValorFGTSFN();
    Currency GetBaseFGTSFE();
    Currency GetValorFGTSFE();
    Currency GetBaseFGTS13FN();
    Currency GetValorFGTS13FN();
    Currency GetBaseFGTSA13();
    Currency GetValorFGTSA13();
    Currency GetBaseFGTSS13();
    Currency GetValorFGTSS13();

private:
    void CorrigeBases();
    void Distribui();
    void ColocaResto();
    void GravaValores();
    void Avanca();
    bool LinhaExcluida();
    Currency LeValor(const char *prColuna);
    //! Takes the cents of the distribution into the percentage's record of the current row's employee.
    TValoresFGTSSefip *RegistroDaDistribuicao(TPercentualFGTS &prPerc);
    //! Positions the selection on the employee's row under the taker; false when there is none.
    bool PosicionaLinha(int prCodEmp, int prCodCol, int prCodTPCC);

    std::unique_ptr<TListaTomadoresSefip> FListaTomadores;
    TDAOFactory *FDAOEmp = nullptr;
    std::unique_ptr<TReferencia_JOV> FRef;
    TAd13SalarioMGR *FDAOAd13Sal = nullptr;
    T13SalarioMGR *FDAO13Sal = nullptr;
    TFolhaNormalMGR *FDAOFolhaN = nullptr;
    TFolhaTomadorMGR *FDAOTomador = nullptr;
    TfrStatusProcesso *FStProc = nullptr;
    int FTotRegs = 0;
    TListaScript FScript;

    int FEmpresa = 0;                                     //!< the company in progress
    int FPrimeira = 0, FUltima = 0;                       //!< its first and last rows (record numbers)
    std::unordered_map<std::string, int> FLinhaDoTomador; //!< first row of each employee and taker
    int FProgresso = 0;
    std::vector<TValoresGravadosFGTS> FGravados;
    std::string FTextoLog;
};

} // namespace folha
