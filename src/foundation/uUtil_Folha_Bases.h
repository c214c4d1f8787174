#pragma once
// The in-memory model of the bases consultation (which pay items make up each statutory base, by
// incidence) and the termination FGTS figures: the 40% fine and the 10% social contribution on the
// FGTS of the month, of the previous month and of the termination balance.
#include "platform/Currency.h"
#include "platform/ombrel/uRHTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

//! One pay item of a base.
class TVerbaBase {
public:
    TVerbaBase(int prCodigo, std::string prDescricao, TVerbaProvDesc prProvento, Currency prValor)
        : Codigo(prCodigo), Descricao(std::move(prDescricao)), Provento(prProvento), Valor(prValor) {}
    int Codigo;
    std::string Descricao;
    TVerbaProvDesc Provento;
    Currency Valor;
};

//! Pay items of one incidence; a pay item added twice is one entry with the summed value.
class TListVerbasBase {
public:
    void pAdd(int prCodigo, const std::string &prDescricao, TVerbaProvDesc prProvento, Currency prValor);
    //! Adds to the entry of the same code (searched from the last; the kind is not compared), else appends.
    void pAdd(std::unique_ptr<TVerbaBase> prVerba);
    int Count() const { return int(FLista.size()); }
    TVerbaBase *fGet(int prIndex) const { return FLista.at(size_t(prIndex)).get(); }

private:
    std::vector<std::unique_ptr<TVerbaBase>> FLista;
};

//! The pay items of one incidence (month, vacation, 13th salary) of a base.
class TIncidencias {
public:
    TVerbaIncidencia TipoIncidencia = TVerbaIncidencia::viNao_Incide;
    void pAdd(TVerbaIncidencia prIncidencia, std::unique_ptr<TVerbaBase> prVerba);
    void pAdd(TVerbaIncidencia prIncidencia, int prCodigo, const std::string &prDescricao, TVerbaProvDesc prProvento,
              Currency prValor);
    TListVerbasBase &fGetListaVerbas() { return FLista; }
    //! Earnings less deductions (the "other" kinds are left out).
    Currency fSoma() const { return fSomaProventos() + fSomaDescontos(); }
    Currency fSomaProventos() const;
    //! The deductions taken negative.
    Currency fSomaDescontos() const;

private:
    TListVerbasBase FLista;
};

//! One statutory base (INSS, FGTS, IRRF ...) by incidence.
class TBase {
public:
    TTipoBase TipoBase{};
    std::string Caption;
    void pAdd(TTipoBase prTipo, TVerbaIncidencia prIncidencia, std::unique_ptr<TVerbaBase> prVerba,
              const std::string &prCaption);
    void pAdd(TTipoBase prTipo, TVerbaIncidencia prIncidencia, int prCodigo, const std::string &prDescricao,
              TVerbaProvDesc prProvento, Currency prValor, const std::string &prCaption);
    //! Position of the incidence, -1 when absent.
    int fIndex(TVerbaIncidencia prIncidencia) const;
    Currency fValorBase() const;
    Currency fProventosBase() const;
    Currency fDescontosBase() const;
    //! The incidence's sums; 0 when absent.
    Currency fValorBase(TVerbaIncidencia prIncidencia) const;
    Currency fProventosBase(TVerbaIncidencia prIncidencia) const;
    Currency fDescontosBase(TVerbaIncidencia prIncidencia) const;
    //! The incidence's pay items; nullptr when absent.
    TListVerbasBase *fGetVerbas(TVerbaIncidencia prIncidencia);

private:
    std::vector<std::unique_ptr<TIncidencias>> FListaIncidencias;
};

//! The bases of a consultation, one per type.
class TListBases {
public:
    void pAdd(TTipoBase prTipo, TVerbaIncidencia prIncidencia, std::unique_ptr<TVerbaBase> prVerba,
              const std::string &prCaption);
    void pAdd(TTipoBase prTipo, TVerbaIncidencia prIncidencia, int prCodigo, const std::string &prDescricao,
              TVerbaProvDesc prProvento, Currency prValor, const std::string &prCaption);
    int fIndex(TTipoBase prTipo) const;
    //! nullptr when absent.
    TBase *fGetBase(TTipoBase prTipo);
    //! 0 when absent.
    Currency fValorBase(TTipoBase prTipo);
    Currency fProventosBase(TTipoBase prTipo);
    Currency fDescontosBase(TTipoBase prTipo);
    void Clear() { FLista.clear(); }
    int Count() const { return int(FLista.size()); }

private:
    std::vector<std::unique_ptr<TBase>> FLista;
};

//! One total line of the bases consultation.
struct TVerbaBaseTotais {
    std::string FCodigo, FDescricao;
    int FCor = 0;
    Currency FValor;
};

//! A base of income tax shown beside the consultation (an earlier payment, another source), by incidence.
struct TItemBaseIROutros {
    TVerbaIncidencia FIncidencia = TVerbaIncidencia::viNao_Incide;
    Currency FBase, FValor;
    std::string FDescricao;
    int FCor = 0;
};

//! The other income-tax bases of the consultation; owns its items.
class TBaseIROutros {
public:
    void Add(std::unique_ptr<TItemBaseIROutros> prItem) { FLista.push_back(std::move(prItem)); }
    void Add(TVerbaIncidencia prIncidencia, Currency prBase, Currency prValor, const std::string &prDescricao,
             int prCor) {
        FLista.push_back(
            std::make_unique<TItemBaseIROutros>(TItemBaseIROutros{prIncidencia, prBase, prValor, prDescricao, prCor}));
    }
    int Count() const { return int(FLista.size()); }
    //! The item at an index; nullptr outside the list.
    TItemBaseIROutros *Get(int prIndex) const {
        return prIndex >= 0 && prIndex < Count() ? FLista[size_t(prIndex)].get() : nullptr;
    }
    //! The first item of the incidence; nullptr when none.
    TItemBaseIROutros *GetBase(TVerbaIncidencia prIncidencia) const {
        for (const auto &i : FLista)
            if (i->FIncidencia == prIncidencia)
                return i.get();
        return nullptr;
    }
    //! Frees the items, from the last.
    void Clear() {
        while (!FLista.empty())
            FLista.pop_back();
    }

private:
    std::vector<std::unique_ptr<TItemBaseIROutros>> FLista;
};

//! Dependants' income-tax deduction of the month, of vacation and of the 13th salary.
struct TValoresDep {
    Currency FValorDepFolhaNormal, FValorDepFerias, FValorDep13Salario;
    void pZeraValores() { *this = TValoresDep(); }
};

//! Earlier bases and values of a self-employed worker in the month, and the rates.
struct TBasesAutonomos {
    Currency FBaseAnteriorINSS, FBaseAnteriorIR, FValorAnteriorINSS, FValorAnteriorIR, FPercentualINSS, FPercentualIR;
    void Clear() { *this = TBasesAutonomos(); }
};

//! The termination FGTS figures. Outside the FGTS Digital period each part is cut to 2 decimals and the
//! 40% total is taken on the summed balances and cut once; within it the total is the sum of its parts.
class TBasesResc {
public:
    TBasesResc() { pZeraValores(); }
    //! Clears the flags and amounts (the base of the termination and the posting found stay).
    void pZeraValores();

    bool TemRescisao = false, TemMulta = false, TemFGTSMesAnterior = false, DataFGTSDigital = false;
    Currency FGTSMesRescisao, FGTSAd13Mes, FGTSMesAnterior, FGTSAd13MesAnt, SaldoRescisorio;
    Currency PercentualMulta40, PercentualMulta10, FGTS13Integral, BaseRescisao;
    int FCodigoEmpQSUC = 0, FChaveLancamento = 0, FRefQSUC = 0, CodigoMotivoESocial = 0;

    Currency GetFGTSMes40() const;
    Currency GetFGTSMesAnt40() const;
    Currency GetFGTSSaldo40() const;
    Currency GetFGTSMesDecimo() const;
    Currency GetFGTSMes10() const;
    Currency GetFGTSMesAnt10() const;
    Currency GetFGTSSaldo10() const;
    Currency GetTotalFGTS40() const;
    Currency GetTotalFGTS10() const;

    //! Looks for the 40% fine ("MULTA40") already posted for the employee in the reference, among the
    //! FGTS accounting links of the normal payroll, the service-taker payroll, the intermittent payroll
    //! and the intermittent service-taker payroll; keeps the first posting found (company of the
    //! posting, key, reference) and answers true, or answers false leaving the kept posting as it was.
    //! The arguments are bound as parameters, never written into the statement.
    bool VerificaSeJaHouveContabilizacao(const std::string &prEmpresa, const std::string &prReferencia,
                                         const std::string &prColaborador);
    //! Writes the current TotalFGTS40 into the posting found (entry and its cost-centre split) in one
    //! script; raises the script's error text.
    void AtualizaTabelaQSUC();
};

} // namespace folha
