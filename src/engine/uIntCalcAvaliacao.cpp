// The interpreter's evaluation of one pay item: its reference, value and base formulas in the order the
// item's kind asks, the integral value registered for it, and the guard against an item that asks for
// itself through another.
#include "engine/uIntCalc.h"

#include "engine/uCalculo.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>

namespace folha {

namespace {

//! The codes under evaluation followed by the one asked for again: "101 -> 102 -> 101".
std::string CadeiaCiclo(const std::vector<int> &prProcCalc, int prCodigo) {
    std::string cadeia;
    for (int c : prProcCalc)
        if (c != 0)
            cadeia += std::to_string(c) + " -> ";
    return cadeia + std::to_string(prCodigo);
}

//! A reference written back into the formula: "1.5" (the formula language's decimal point).
std::string RefComoFormula(Currency prRef) {
    std::string s = prRef.ToString(4);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

// --- evaluation of items ---------------------------------------------------------------------------------------

TInconsistencias_JOV *TIntCalc::Inconsistencias() const {
    if (FInconsistencia_JOV)
        return FInconsistencia_JOV;
    return FColCon ? FColCon->FInconsistencias : nullptr;
}

void TIntCalc::ErroFormula(const TVerbaCalc &prVerba, const std::string &prParte, const std::string &prFormula,
                           const std::string &prMensagem) {
    ++FErrosFormula;
    const std::string verba = std::to_string(prVerba.wVerba) + "-" + prVerba.GetDescVer();
    std::string fparte = prParte;
    fparte[0] = 'F';
    if (TInconsistencias_JOV *lista = Inconsistencias()) {
        TCategoriaInconsistencia categoria{"Empresa: " + std::to_string(GetCODEMP()),
                                           "Colaborador: " + std::to_string(GetCODCOL())};
        lista->Add_Erro("Erro na fórmula " + prParte + " da verba. Verba: " + verba + ". Fórmula " + prParte + ": " +
                            Trim(prFormula) + ". Erro: " + prMensagem,
                        std::move(categoria));
    } else {
        DlgErrOk("Erro na fórmula " + prParte + " da verba.\r^Verba: " + verba + ".\r^Fórmula " + prParte + ": " +
                 Trim(prFormula) + "\r\r^Erro: " + prMensagem);
    }
}

void TIntCalc::Run(TVerbaCalc *prVerbaAtu, const std::string &prForm) {
    Source = prForm;
    ErrorPrefix = prVerbaAtu ? "Verba " + std::to_string(prVerbaAtu->wVerba) + ": " : "";
    TTextoPeriodo &t = FTextoPeriodo;
    const TDateTime ini = FColCon ? FColCon->FDataIni : TDateTime(), fim = FColCon ? FColCon->FDataFim : TDateTime();
    if (!t.lido || t.comPeriodo != (FColCon != nullptr) || t.ini != ini || t.fim != fim || t.ref != FReferencia) {
        t.lido = true;
        t.comPeriodo = FColCon != nullptr;
        t.ini = ini;
        t.fim = fim;
        t.ref = FReferencia;
        t.textoIni = t.comPeriodo ? FormatDateTime("dd/mm/yyyy", ini) : "";
        t.textoFim = t.comPeriodo ? FormatDateTime("dd/mm/yyyy", fim) : "";
        t.referencia = std::to_string(FReferencia);
    }
    TParserFormulaJOV::Run(GetCODEMP(), t.referencia, t.textoIni, t.textoFim, 6);
}

void TIntCalc::SemFormula(const TVerbaCalc &prVerba) {
    // An item with neither a formula nor a typed amount is a gap of its configuration: it is worth 0
    // and the clerk is told, so that the 0 is not taken for a result.
    if (TInconsistencias_JOV *lista = Inconsistencias())
        lista->Add_Atencao("Verba sem fórmula de valor nem de referência; valor 0. Verba: " +
                               std::to_string(prVerba.wVerba) + "-" + prVerba.GetDescVer() + ".",
                           TCategoriaInconsistencia{"Empresa: " + std::to_string(GetCODEMP()),
                                                    "Colaborador: " + std::to_string(GetCODCOL())});
}

Currency TIntCalc::RunParte(TVerbaCalc &prVerba, const std::string &prParte, const std::string &prFormula, bool &prOk) {
    prOk = true;
    try {
        Run(&prVerba, prFormula);
        return Arredonda(FVResult.AsCurrency(), 2);
    } catch (const ECicloVerbas &e) {
        ErroFormula(prVerba, prParte, prFormula, e.what());
        if (FAninhado) // the item that asked for this one fails with it
            throw;
    } catch (const Exception &e) {
        ErroFormula(prVerba, prParte, prFormula, e.what());
    }
    prOk = false;
    return Currency();
}

void TIntCalc::CalculaVerba(TVerbaCalc *&prVerbaCalc, int prTipo, bool prIntegral, bool prCalculaSalarioHoraHE) {
    TVerbaCalc &v = *prVerbaCalc;
    if (FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar && v.wRefAuxiliarCalculada && v.wReferenciaCalculada &&
        v.wValorCalculado)
        return;
    // Whatever happens inside, the item leaves the guard and the parser gets its text back.
    struct Escopo {
        TIntCalc &p;
        TVerbaCalc &v;
        std::string fonte;
        TVerbaCalc *anterior;
        ~Escopo() {
            p.DelVerbaEmCalculo(v.wVerba);
            p.FVerbaAtu = anterior;
            p.Source = std::move(fonte);
        }
    } escopo{*this, v, Source, FVerbaAtu};
    AddVerbaEmCalculo(v.wVerba);
    FVerbaAtu = &v;
    const std::string formRefSalva = v.wFormRef;
    const bool refHoras = ReferenciasEmHoras();
    if (ConvRefHorasAntes(v)) {
        // A reference typed as hh.mm is evaluated in decimal hours; the formula sees the converted figure.
        if (v.wRef.IsZero() && !Trim(v.wFormRef).empty() &&
            (v.wOrVerba == TOrVerba::tovPlanLanc || v.wOrVerba == TOrVerba::tovPlanLancRateio))
            v.wRef = Currency::Parse(StringReplace(Trim(v.wFormRef), ",", ".")).value_or(Currency());
        v.wRef = HorasToValor(v.wRef);
        v.FAltHoraDecimal = true;
        v.wFormRef = RefComoFormula(v.wRef);
    }
    bool horasDepois = false; // a reference formula's result in hh.mm, turned back at the end
    if (FColCon)
        FColCon->BeforeCalculaVerba(prVerbaCalc);

    bool ok = true;
    if ((prTipo == 0 || prTipo == 1) && !v.wCalculandoRefAux) {
        v.wCalculandoRefAux = true;
        if (!v.wIgFormRefAux && !Trim(v.wFormRefAux).empty() && v.wOrVerba != TOrVerba::tovPlanLancValor &&
            v.wOrVerba != TOrVerba::tovPlanLancRateioValor) {
            v.wRefAux = RunParte(v, "referência auxiliar", v.wFormRefAux, ok);
            v.wRefAuxInt = v.wRefAux;
            v.wDescFormRefAux = ok ? "Referência auxiliar\r\r" + Trim(v.wFormRefAux) + "\r" + FFunctionList.Text() : "";
        } else {
            v.wRefAuxInt = v.wRefAux;
            if (v.wIgFormRefAux)
                v.wDescFormRefAux = "Referência auxiliar *CONGELADA*\r\r" + v.wRefAux.ToString();
        }
        v.wRefAuxiliarCalculada = true;
        v.wCalculandoRefAux = false;
    }
    if ((prTipo == 0 || prTipo == 2) && !v.wCalculandoRef) {
        v.wCalculandoRef = true;
        if (!v.wIgFormRef && !Trim(v.wFormRef).empty() && v.wOrVerba != TOrVerba::tovPlanLancValor &&
            v.wOrVerba != TOrVerba::tovPlanLancRateioValor) {
            v.wRef = RunParte(v, "referência", v.wFormRef, ok);
            v.wRefInt = v.wRef;
            v.wDescFormRef = ok ? "Referência\r\r" + Trim(v.wFormRef) + "\r" + FFunctionList.Text() : "";
            if (ok && refHoras && v.GetTipoRefVer() == TVerbaTipoRef::vtfHora) {
                if (v.wOrVerba == TOrVerba::tovFaltas) // absences come in hh.mm: counted in decimal hours
                    v.wRef = v.wRefInt = HorasToValor(v.wRef);
                horasDepois = v.wOrVerba == TOrVerba::tovFaltas || !(OrigemDigitada(v.wOrVerba));
            }
        } else {
            v.wRefInt = v.wRef;
            if (v.wIgFormRef)
                v.wDescFormRef = "Referência *CONGELADA*\r\r" + v.wRef.ToString();
        }
        v.wReferenciaCalculada = true;
        v.wCalculandoRef = false;
    }
    if ((prTipo == 0 || prTipo == 3) && !v.wCalculandoValor) {
        v.wCalculandoValor = true;
        const bool lancValor =
            v.wOrVerba == TOrVerba::tovPlanLancValor || v.wOrVerba == TOrVerba::tovPlanLancRateioValor;
        if (v.wIgFormVal || lancValor) {
            v.wValorInt = v.wValor;
            v.wDescFormVal = "Valor *CONGELADO*\r\r" + v.wValor.ToString();
            if (v.wFormVal() != v.wFormInt) {
                if (v.wOrVerba == TOrVerba::tovPlanLancValor && Trim(v.wFormInt).empty() && !v.wValor.IsZero())
                    v.wValorInt = v.wValor;
                else if (!Trim(v.wFormInt).empty())
                    v.wValorInt = RunParte(v, "valor", v.wFormInt, ok);
            }
        } else if (!Trim(v.wFormVal()).empty()) {
            if (!Trim(v.wFormInt).empty()) {
                v.wValorInt = RunParte(v, "valor", v.wFormInt, ok);
                v.wDescFormVal = "Fórmula valor\r" + Trim(v.wFormInt) + "\r" + FFunctionList.Text();
                if (ok) {
                    v.wValor = RunParte(v, "valor", v.wFormVal(), ok);
                    if (ok && v.wFormVal() != v.wFormInt)
                        v.wDescFormVal +=
                            "\r\rFórmula valor integral \r" + Trim(v.wFormVal()) + "\r" + FFunctionList.Text();
                }
            } else {
                v.wValorInt = RunParte(v, "valor", v.wFormVal(), ok);
                v.wValor = v.wValorInt;
                v.wDescFormVal = "Valor\r\r" + Trim(v.wFormVal()) + "\r" + FFunctionList.Text();
            }
            if (!ok) {
                v.wValor = v.wValorInt = Currency();
                v.wDescFormVal.clear();
            } else {
                ProporcionalidadeVerba(v, prIntegral);
                if (prCalculaSalarioHoraHE && v.ClaVer("0.006") && !CalculaSalarioHoraHE(v))
                    v.wValor = v.wValorInt = Currency();
            }
        } else {
            if (Trim(v.wFormRef).empty() && !v.wIgFormRef && v.wRef.IsZero() && v.wValor.IsZero())
                SemFormula(v);
            // No value formula: the reference is the value (proportional to the days worked when the
            // item is proportional and the value is not integral).
            v.wValor = v.wRef;
            if (v.ClaVer("9.060.0.0") && v.wRef.IsZero())
                v.wValor = v.wValorInt;
            v.wValorInt = v.wValor;
            if (!ProporcionalidadeVerba(v, prIntegral) && !prIntegral && v.GetPropVer()) {
                const Currency dias = ChamaDiasMesCalc(), trab = DiasTrabProp();
                if (!dias.IsZero() && dias != trab) {
                    v.wValor = Arredonda(v.wValor * trab / dias, 2);
                    v.wDescFormVal = "Valor *REFERÊNCIA ASSUMIDA COMO VALOR*\r" + v.wValor.ToString() + "\r" +
                                     "Proporcionalidade: dividido por " + dias.ToString() + ", multiplicado por " +
                                     trab.ToString();
                }
            }
        }
        v.wValorCalculado = !(v.ClaVerNivel(4) == "0.005.0.0" && v.wValor.IsZero());
        v.wCalculandoValor = false;
        if (TIntCalc *raiz = Raiz())
            raiz->FOrdemAvaliacao.push_back(v.wVerba);
    }
    if (!v.wCalculandoRefAux && !v.wCalculandoRef && !v.wCalculandoValor)
        v.FAltHoraDecimal = false;
    if (prTipo == 0 || prTipo == 3) {
        if (FColCon)
            FColCon->AfterCalculaVerba(prVerbaCalc);
    }
    if ((ConvRefHorasDepois(v) || horasDepois) && !v.FAltHoraDecimal) {
        // Back to hh.mm as typed, with the formula it had.
        v.wRef = ValorToHoras(v.wRef);
        v.wFormRef = formRefSalva;
    }
}

void TIntCalc::CalculaSomenteVerbas(bool prSoAutomaticas) {
    FAliqIRN = Currency::FromUnits(-1);
    if (!FVerbasCalc)
        return;
    // The employee's month reads the same for every item of the walk.
    struct Escopo {
        TIntCalc &p;
        explicit Escopo(TIntCalc &prP) : p(prP) { ++p.FEscopoDadosMes; }
        ~Escopo() {
            if (--p.FEscopoDadosMes == 0)
                p.FDadosMesGuardados.reset();
        }
    } escopo(*this);
    const int total = FVerbasCalc->Count();
    for (int i = 0; i < total && i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *item = FVerbasCalc->GetItem(i);
        if (item->ClaVer("9") != prSoAutomaticas)
            continue;
        const std::vector<TBeneficiarioPensao> linhas = LinhasPensao(item->wVerba);
        if (linhas.empty())
            CalculaVerba(item, 0, FIntegral, false);
        else
            CalculaVerbaPensao(item, linhas);
    }
}

TVerbaCalc *TIntCalc::ProcuraVerba(int prCodigo) const {
    for (TVerbasCalc *lista : {FVerbasCalc, FVerbasEspeciais, FVerbasOutras})
        if (lista)
            if (TVerbaCalc *v = lista->GetVerba(prCodigo))
                return v;
    return nullptr;
}

Currency TIntCalc::ValorDaVerba(int prCodigo) {
    TVerbaCalc *v = ProcuraVerba(prCodigo);
    if (!v)
        return Currency();
    if (VerbaEstaSendoCalculada(prCodigo))
        throw ECicloVerbas("Referência circular entre verbas: " + CadeiaCiclo(FProcCalc, prCodigo));
    if (!v->wValorCalculado) {
        std::unique_ptr<TIntCalc> aninhado(CriaIntCalc());
        // The cache is handed over whole and comes back, also when the nested evaluation fails: this
        // interpreter waits meanwhile, so moving it is the copy there and back without the copying.
        std::swap(aninhado->FListaForm, FListaForm);
        struct Devolve {
            TIntCalc &p;
            TIntCalc &a;
            ~Devolve() {
                std::swap(p.FListaForm, a.FListaForm);
                p.FIntCalc = nullptr;
            }
        } devolve{*this, *aninhado};
        aninhado->CalculaVerba(v, 0, FIntegral, false);
    }
    return v->wValor;
}

TIntCalc *TIntCalc::Raiz() {
    TIntCalc *p = this;
    while (p->FPai)
        p = p->FPai;
    return p;
}

bool TIntCalc::CalculaSalarioHoraHE(TVerbaCalc &prVerba) {
    // The overtime hour of the averages: the value formula for a reference of one hour, the item
    // otherwise as evaluated.
    TVerbaCalc copia;
    copia.Assign(prVerba);
    prVerba.wRef = prVerba.wRefInt = Currency::FromUnits(1);
    bool ok = true;
    try {
        Run(&prVerba, prVerba.wFormVal());
        copia.wSalHoraHERelMedias = Arredonda(FVResult.AsCurrency(), 4);
    } catch (const Exception &e) {
        ErroFormula(prVerba, "valor", prVerba.wFormVal(), e.what());
        ok = false;
    }
    prVerba.Assign(copia);
    return ok;
}

std::optional<Currency> TIntCalc::IntegralRegistrada(TVerbaCalc &prVerba) {
    const std::string formula = Trim(prVerba.GetFormIntVer());
    if (formula.empty())
        return std::nullopt;
    struct Fonte { // the caller's formula text comes back
        TIntCalc &p;
        std::string texto;
        ~Fonte() { p.Source = std::move(texto); }
    } fonte{*this, Source};
    try {
        Run(&prVerba, formula);
        return Arredonda(FVResult.AsCurrency(), 2);
    } catch (const Exception &e) {
        ErroFormula(prVerba, "valor", formula, e.what());
    }
    return std::nullopt;
}

// --- recursion guard ---------------------------------------------------------------------------------------------

bool TIntCalc::VerbaEstaSendoCalculada(int prCodigo) const {
    return prCodigo != 0 && std::find(FProcCalc.begin(), FProcCalc.end(), prCodigo) != FProcCalc.end();
}

int TIntCalc::PrimeiraVerbaSendoCalculada() const {
    // A finished slot is 0 until the tail is dropped: the chain starts at the first slot still open.
    for (int codigo : FProcCalc)
        if (codigo != 0)
            return codigo;
    return 0;
}

bool TIntCalc::VerbaEstaSendoCalculadaReferencia(int prCodigo) const {
    const TVerbaCalc *v = VerbaEstaSendoCalculada(prCodigo) ? ProcuraVerba(prCodigo) : nullptr;
    return v && v->wCalculandoRef;
}

bool TIntCalc::VerbaEstaSendoCalculadaReferenciaAux(int prCodigo) const {
    const TVerbaCalc *v = VerbaEstaSendoCalculada(prCodigo) ? ProcuraVerba(prCodigo) : nullptr;
    return v && v->wCalculandoRefAux;
}

void TIntCalc::DelVerbaEmCalculo(int prCodigo) {
    // Only the last slot of the code is cleared, so that an item evaluated inside itself (a part at a
    // time) stays guarded until its outer evaluation ends; a finished tail is dropped.
    for (auto it = FProcCalc.rbegin(); it != FProcCalc.rend(); ++it)
        if (*it == prCodigo) {
            *it = 0;
            break;
        }
    while (!FProcCalc.empty() && FProcCalc.back() == 0)
        FProcCalc.pop_back();
}

} // namespace folha
