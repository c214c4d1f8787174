// The totalizer CSV: the company totals of both sides, then one block per eSocial establishment with the
// payroll's and eSocial's bases and values and their differences. Seven ";"-terminated columns, CR LF,
// Windows-1252, money as "#,#0.00" with the Brazilian separators.
#include "esocial/uRelatorioTotalizador.h"

#include "foundation/uString_JOV.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovcomp/uValidaDocs.h"
#include "platform/jovconn/uControleNomeSistema.h"
#include "returns/caged/uRegistroCaged.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace folha {

// Formats the totalizer's figures and writes the comparison to disk as a text report.
// pMontaRelatorio collects finished lines in FRelatorio, first for the company and then for each
// entry of FEstabelecimentosESocial, and opens the file only once the list is complete. Local
// lambdas build most lines and decide which zero lines are dropped. Each block needs
// pSetaVariaveisEstabTolvo and pSetaVariaveisEstabEsocial to run first, because its lines read
// report members as well as the two establishment objects. FormataValor and the reference and
// revenue-code formatters also serve the consultation, so a change to their output shows in both
// places.
std::string FormataValor(Currency prValor) { return Trim(TString_JOV::GetMascara(prValor, 0, 2)); }

// Swaps year and month by position: 202309 becomes "09/2023". A number with fewer than six digits,
// such as a bare year, comes back unchanged, which also keeps substr within range.
std::string TRelatorio::fFormataReferencia(int prReferencia) {
    const std::string r = std::to_string(prReferencia);
    return r.size() < 6 ? r : r.substr(4, 2) + "/" + r.substr(0, 4);
}

// Puts the dash after the fourth digit, so 123456 becomes "1234-56". Zero or a negative code gives
// an empty text, which lets callers prepend the result to a caption without testing it. Codes
// under six digits are returned without a dash.
std::string TRelatorio::fFormataCodigoReceita(int prCodigoReceita) {
    if (prCodigoReceita <= 0)
        return "";
    const std::string c = std::to_string(prCodigoReceita);
    return c.size() < 6 ? c : c.substr(0, 4) + "-" + c.substr(4, 2);
}

// A monthly closing keeps the whole reference and an annual one only its year: company 12 at
// 202312 gives "S5011_12_202312.csv" or "S5011_12_2023.csv". The same company and period therefore
// give the same name, and a new run replaces the earlier file.
std::string TRelatorio::NomeArquivo() const {
    const std::string ref = std::to_string(FReferencia);
    return "S5011_" + std::to_string(FCodEmp) + "_" + (FFechamentoMensal ? ref : ref.substr(0, 4)) + ".csv";
}

namespace {

//! The system's display name.
std::string NomeSistema() { return TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMA#"); }

//! A rate with "0.0000" when the payroll value has two or more decimals, else "0.00" (decimal comma).
std::string Taxa(Currency prValor, Currency prReferencia) {
    // The number of decimals comes from prReferencia, not from prValor, so two rates formatted
    // against the same reference line up. A reference of 1.5000 is stripped to one digit and gives
    // two places ("1,50"); 1.2500 keeps "25" and gives four ("1,2500").
    const std::string quatro = prReferencia.ToString(4);
    const size_t v = quatro.find('.');
    std::string dec = v == std::string::npos ? "" : quatro.substr(v + 1);
    while (!dec.empty() && dec.back() == '0')
        dec.pop_back();
    const int casas = dec.size() >= 2 ? 4 : 2;
    return StringReplace(prValor.ToString(casas), ".", ",");
}

bool ClasseRural(const std::string &c) { return c == "21" || c == "22"; }

} // namespace

// Builds the whole report in memory, writes it and returns the path of the finished file.
// FRelatorio is emptied first, so a second call does not append to the lines of the first.
std::string TRelatorio::pMontaRelatorio(const std::string &prCaminho) {
    FRelatorio.clear();
    auto AddLinha = [&](std::initializer_list<std::string> c) {
        std::string l;
        int n = 0;
        for (const std::string &x : c) {
            l += x + ";";
            ++n;
        }
        // Pads short rows with empty cells up to seven; an empty list gives a separator row made
        // only of semicolons. Rows with more than seven cells would not be cut.
        for (; n < 7; ++n)
            l += ";";
        FRelatorio.push_back(l);
    };
    // Title, payroll, eSocial and payroll minus eSocial. A row that is zero on both sides is left
    // out, so callers need no test of their own.
    auto AddLinhaValor = [&](const std::string &t, Currency a, Currency b) {
        if (a.IsZero() && b.IsZero())
            return;
        FRelatorio.push_back(t + ";" + FormataValor(a) + ";" + FormataValor(b) + ";" + FormataValor(a - b) + ";;;");
    };
    // Interleaves the two sides as base, value, base, value, then the two differences. A row
    // survives if any of the four amounts is non-zero, so a base without a value is still listed.
    // With prBaseEmBranco the base columns stay empty instead of showing zeros, for amounts that
    // have no base.
    auto AddLinhaBaseVal = [&](const std::string &t, bool prForcarAdd, bool prBaseEmBranco, Currency pb, Currency pv,
                               Currency eb, Currency ev) {
        if (!prForcarAdd && pb.IsZero() && pv.IsZero() && eb.IsZero() && ev.IsZero())
            return;
        if (prBaseEmBranco)
            FRelatorio.push_back(t + ";;" + FormataValor(pv) + ";;" + FormataValor(ev) + ";;" + FormataValor(pv - ev) +
                                 ";");
        else
            FRelatorio.push_back(t + ";" + FormataValor(pb) + ";" + FormataValor(pv) + ";" + FormataValor(eb) + ";" +
                                 FormataValor(ev) + ";" + FormataValor(pb - eb) + ";" + FormataValor(pv - ev) + ";");
    };
    // Narrower than ClasseRural alone: class "21" with FTipoCaepf 1 gives false here and gets no
    // rural sales rows, while the FAP and adjusted RAT rows below still treat that class as rural.
    const bool rural = ClasseRural(FClassTribTolvo) && (FTipoCaepf == 2 || FTipoCaepf == 3);

    // Company block.
    AddLinha({FFechamentoMensal ? fFormataReferencia(FReferencia) : "Anual - " + std::to_string(FReferencia / 100)});
    AddLinha({"", NomeSistema(), "eSocial", "Diferença valor"});
    AddLinha({});
    AddLinhaValor("TOTAL CONTRIBUIÇÃO PREVIDENCIÁRIA SEGURADOS", FTotalSeguradosTolvo, FTotalSeguradosESocial);
    AddLinhaValor("TOTAL CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL", FTotalPatronalTolvo, FTotalPatronalESocial);
    AddLinhaValor("TOTAL CONTRIBUIÇÃO PARA OUTRAS ENTIDADES E FUNDOS", FTotalOutrasEntidadesEFundosTolvo,
                  FTotalOutrasEntidadesEFundosESocial);
    // Before the PIS start reference the row is not attempted. The payroll side is added up here
    // over its establishments, while the eSocial side is read ready-made from
    // FTotalEstabelecimentoESocial.
    if (FReferencia >= cRefINICIOPIS()) {
        Currency pis;
        for (const auto &[k, e] : FEstabelecimentosTolvo)
            pis += e->FValorTotalPis.FValorPisTolvo;
        AddLinhaValor(std::string(FFechamentoMensal ? "8301-02" : "8301-22") + " - Pis sobre folha (1%)", pis,
                      FTotalEstabelecimentoESocial->FValorTotalPis.FValorPisESocial);
    }
    if (rural)
        AddLinhaValor("TOTAL COMERCIALIZAÇÃO DE PRODUÇÃO RURAL (VENDAS)", FTotalComercializacaoRuralTolvo,
                      FTotalComercializacaoESocial);
    AddLinhaValor("TERCEIROS OUTROS", FTotalTerceirosOutrosTolvo, FTotalTerceirosOutrosESocial);
    AddLinha({"DEDUÇÕES"});
    AddLinhaValor("Salário Família", FTotalSalarioFamiliaTolvo, FTotalSalarioFamiliaESocial);
    AddLinhaValor("Maternidade", FTotalMaternidadeTolvo, FTotalMaternidadeESocial);
    AddLinha({"OUTROS CRÉDITOS"});
    AddLinhaValor("TOTAL A RECEBER", FTotalGeralTolvo, FTotalGeralESocial);
    AddLinha({});
    // This has to come before the establishment loop, which overwrites FValorReembolsoESocial when
    // an establishment's balance is negative.
    if (!FValorReembolsoTolvo.IsZero() || !FValorReembolsoESocial.IsZero())
        AddLinhaValor("VALOR ESTIMADO PARA REEMBOLSO", FValorReembolsoTolvo, FValorReembolsoESocial);
    AddLinha({});
    AddLinha({});
    AddLinhaValor("*BASE DE CÁLCULO COM INCIDÊNCIA DE SUSPENSÃO", Currency(), FTotalBaseSuspensaoESocial);

    // One block per eSocial establishment.
    for (const auto &[chave, es] : FEstabelecimentosESocial) {
        // Starts from the default establishment, so an eSocial entry with no payroll match still
        // gets a block. The payroll keys carry a type prefix before the registration number; the
        // prefixes are tried in this order and the first hit wins. The pointer is only borrowed
        // from the map.
        const TEstabelecimentoTolvo *et = FEstabelecimentoPadrao.get();
        for (const char *tipo : {"0.", "1.", "2.", "3."})
            if (auto i = FEstabelecimentosTolvo.find(tipo + es->FNrInscricao); i != FEstabelecimentosTolvo.end()) {
                et = i->second.get();
                break;
            }
        // Both calls must precede the rows of the block, which take many amounts from report
        // members such as FValorPatronalRATTolvo rather than from et or es.
        pSetaVariaveisEstabTolvo(*et, *FEstabelecimentoPadrao);
        pSetaVariaveisEstabEsocial(*es);
        FValorTotalRecolherESocial = es->GetTotalApuracao();
        // A negative assessment is a credit: -150.00 turns into 150.00 to be reimbursed and zero
        // to be collected.
        if (FValorTotalRecolherESocial < Currency()) {
            FValorReembolsoESocial = -FValorTotalRecolherESocial;
            FValorTotalRecolherESocial = Currency();
        }
        AddLinha({});
        AddLinha({});
        AddLinha({});
        AddLinha({et->FNome});
        AddLinha({TCNPJ_CPF_CEI_CAEPF_JOV::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(es->FNrInscricao)});
        AddLinha({});
        AddLinha({"", NomeSistema(), "eSocial"});
        if (et->IsMatriz())
            AddLinha({"Classificação tributária", FClassTribTolvo, FClassTribESocial});
        if (et->FCNAE > Currency() && !et->FCriandoEstabApartirdo5012)
            AddLinhaValor("RAT (%)", et->FCNAE, es->FCNAE);
        if (et->FFAP > Currency() && !et->FCriandoEstabApartirdo5012) {
            // For classes "21" and "22" the eSocial column repeats the payroll's own rate, so this
            // row cannot show a mismatch for them. Both columns take their decimals from the
            // payroll rate.
            const Currency eFap = ClasseRural(FClassTribTolvo) ? et->FFAP : es->FFAP;
            FRelatorio.push_back("FAP (%);" + Taxa(et->FFAP, et->FFAP) + ";" + Taxa(eFap, et->FFAP) + ";;;;;");
        }
        const Currency ratAj = et->FPatronal.FRAT.FPercentual;
        if (ratAj > Currency() && !et->FCriandoEstabApartirdo5012) {
            const Currency eRat = ClasseRural(FClassTribTolvo) ? ratAj : es->FPatronal.FRAT.FPercentual;
            FRelatorio.push_back("RAT Ajustado(%);" + Taxa(ratAj, ratAj) + ";" + Taxa(eRat, ratAj) + ";;;;;");
        }
        AddLinha({});
        AddLinha({"", "Base " + NomeSistema(), "Valor " + NomeSistema(), "Base eSocial", "Valor eSocial",
                  "Diferença base", "Diferença valor"});
        const TPatronal &p = es->FPatronal;
        AddLinhaBaseVal("CONTRIBUIÇÃO PREVIDENCIÁRIA PATRONAL (total)", false, false, et->GetTotalBasePatronal(),
                        et->GetTotalValorPatronal(), es->GetTotalBasePatronal(), es->GetTotalValorPatronal());
        AddLinhaBaseVal("Contribuição Patronal Empregado e Trabalhador Temporário", false, false,
                        et->FPatronal.FColaboradores.FBase, FValorPatronalColaboradorTolvo, p.FColaboradores.FBase,
                        p.FColaboradores.FValorComPercentual);
        AddLinhaBaseVal("Contribuição Patronal Contribuinte Individual", false, false,
                        FBasePatronalContrIndividualTolvo, FValorPatronalContrIndidualTolvo, p.FEmpregadores.FBase,
                        p.FEmpregadores.FValorComPercentual);
        AddLinhaBaseVal("RAT", false, false, FBasePatronalRATTolvo, FValorPatronalRATTolvo, p.FRAT.FBase,
                        p.FRAT.FValorComPercentual);
        AddLinhaBaseVal("RAT Aposentadoria", false, false, FBasePatronalRATAposentTolvo, FValorPatronalRATAposentTolvo,
                        p.FRATAposentadoria.FBase, p.FRATAposentadoria.FValorComPercentual);
        // The rural purchase base of each kind (PF, PJ) is repeated on the RAT, employer and Senar
        // rows, each time with a different value. Adding up the base column would count it three
        // times.
        AddLinhaBaseVal("RAT aquisição produtor rural PF", false, false, FBaseFunruralPFTolvo, FValorFunruralRatPFTolvo,
                        es->FNotasFunruralPF.FBase, es->FNotasFunruralPF.FRat);
        AddLinhaBaseVal("RAT aquisição produtor rural PJ", false, false, FBaseFunruralPJTolvo, FValorFunruralRatPJTolvo,
                        es->FNotasFunruralPJ.FBase, es->FNotasFunruralPJ.FRat);
        AddLinhaBaseVal("Patronal aquisição produtor rural PF", false, false, FBaseFunruralPFTolvo,
                        FValorFunruralPatronalPFTolvo, es->FNotasFunruralPF.FBase, es->FNotasFunruralPF.FPatronal);
        AddLinhaBaseVal("Patronal aquisição produtor rural PJ", false, false, FBaseFunruralPJTolvo,
                        FValorFunruralPatronalPJTolvo, es->FNotasFunruralPJ.FBase, es->FNotasFunruralPJ.FPatronal);
        AddLinha({});
        AddLinhaBaseVal("CONTRIBUIÇÃO PARA OUTRAS ENTIDADES E FUNDOS", false, false, FBaseTotalOutrasEntidadesTolvo,
                        FValorTotalOutrasEntidadesTolvo, es->GetTotalBaseOutrasEntidadesFundos(),
                        es->GetTotalValorOutrasEntidadesFundos());
        const TItemPatronalTerceiros &t = p.FTerceiros;
        // The table copies the amounts when it is built, so it must stay after the two calls that
        // set the establishment's members. Its order is the order of the rows.
        const struct {
            const char *rotulo;
            Currency tolvo, esocial;
            int codigo;
        } entidades[] = {
            {" Salário-Educação", FValorSalEducacaoTolvo, t.FSalEdu, t.FSalEduCodReceita},
            {" Incra", FValorIncraTolvo, t.FIncra, t.FIncraCodReceita},
            {" Senai", FValorSenaiTolvo, t.FSenai, t.FSenaiCodReceita},
            {" Sesi", FValorSesiTolvo, t.FSesi, t.FSesiCodReceita},
            {" Senac", FValorSenacTolvo, t.FSenac, t.FSenacCodReceita},
            {" Sesc", FValorSescTolvo, t.FSesc, t.FSescCodReceita},
            {" Sebrae", FValorSebraeTolvo, t.FSebrae, t.FSebraeCodReceita},
            {" DPC", FValorDpcTolvo, t.FDpc, t.FDpcCodReceita},
            {" Fundo Aeroviário", FValorFundoAeroviarioTolvo, t.FFundoAeroviario, t.FFundoAeroviarioCodReceita},
            {" Senar", FValorSenarTolvo, t.FSenar, t.FSenarCodReceita},
            {" Sest", FValorSestTolvo, t.FSest, t.FSestCodReceita},
            {" Senat", FValorSenatTolvo, t.FSenat, t.FSenatCodReceita},
            {" Sescoop", FValorSescoopTolvo, t.FSescoop, t.FSescoopCodReceita},
        };
        // The rows share one base per side, so a non-zero base lists every entity, even those with
        // no value. Captions begin with a space to part them from the code, as in "1234-56 Incra";
        // without a code only the space remains.
        for (const auto &en : entidades)
            AddLinhaBaseVal(fFormataCodigoReceita(en.codigo) + en.rotulo, false, false, FBaseTerceirosTolvo, en.tolvo,
                            t.FBase, en.esocial);
        AddLinhaBaseVal("Senar aquisição produtor rural PF", false, false, FBaseFunruralPFTolvo,
                        FValorFunruralPFSenarTolvo, es->FNotasFunruralPF.FBase, es->FNotasFunruralPF.FSenar);
        AddLinhaBaseVal("Senar aquisição produtor rural PJ", false, false, FBaseFunruralPJTolvo,
                        FValorFunruralPJSenarTolvo, es->FNotasFunruralPJ.FBase, es->FNotasFunruralPJ.FSenar);
        AddLinha({});
        if (rural) {
            AddLinhaBaseVal("COMERCIALIZAÇÃO DE PRODUÇÃO RURAL (VENDAS)", false, true, {},
                            FTotalComercializacaoRuralTolvo, {}, FTotalComercializacaoESocial);
            AddLinha({});
        }
        AddLinhaBaseVal("Terceiros Outros", false, true, {}, FValorTotalTerceirosOutrosTolvo, {}, es->FOutrasEntidades);
        AddLinhaBaseVal("DEDUÇÕES (total)", false, true, {}, FValorTotalDeducaoTolvo, {}, es->GetTotalDeducao());
        AddLinhaBaseVal("Salário Família", false, true, {}, FValorSalFamiliaTolvo, {}, es->FSalarioFamilia);
        AddLinhaBaseVal("Maternidade", false, true, {}, FValorMaternidadeTolvo, {}, es->FMaternidade);
        AddLinha({});
        AddLinha({"OUTROS CRÉDITOS"});
        // The suspended amounts are bases, so they go in the base columns and the value columns
        // get zero.
        AddLinhaBaseVal("Suspensão", false, false, et->FBaseSuspensao, {}, es->FBaseSuspensao, {});
        // Local copies, so adding the rural sales for the total row leaves FValorTotalAPagarTolvo
        // and es untouched.
        Currency aPagar = FValorTotalAPagarTolvo, aPagarESocial = es->FTotalAPagar;
        if (rural) {
            aPagar += FTotalComercializacaoRuralTolvo;
            aPagarESocial += es->FComercializacaoRural;
        }
        // The payroll total is cut to cents rather than rounded, so 10.1290 counts as 10.12. The
        // eSocial total is passed as it is.
        AddLinhaBaseVal("TOTAL DO ESTABELECIMENTO", false, true, {}, RoundTo(aPagar, 2, RoundingMode::TowardZero), {},
                        aPagarESocial);
    }

    // Written to a temporary name and renamed: a reader never sees half a file.
    std::string pasta = prCaminho;
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    std::error_code erro;
    // The error code is not examined here: if the folder could not be made, opening the file below
    // fails and raises the exception. An empty path means the current directory.
    std::filesystem::create_directories(pasta.empty() ? "." : pasta, erro);
    // The process id keeps two processes from writing to the same temporary file. It lies in the
    // destination folder, so the rename stays within one file system.
    const std::string destino = pasta + NomeArquivo(), temporario = destino + ".tmp" + std::to_string(getpid());
    try {
        {
            // Binary mode keeps the explicit CR LF as written. The inner scope closes the stream
            // before the rename.
            std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
            if (!f)
                throw EDadosInvalidos("Não foi possível gravar o arquivo " + destino);
            // Conversion happens only on the way out; FRelatorio keeps the text as it was built.
            for (const std::string &l : FRelatorio)
                f << caged::ParaWindows1252(l) << "\r\n";
            // Forces buffered data out so that a failed write, for example on a full disk, is
            // noticed before the previous report is replaced.
            f.flush();
            if (!f)
                throw EDadosInvalidos("Não foi possível gravar o arquivo " + destino);
        }
        std::filesystem::rename(temporario, destino);
    } catch (...) {
        // The overload with an error code does not throw when the temporary file is missing or
        // cannot be removed, so the original exception is the one that reaches the caller.
        std::filesystem::remove(temporario, erro);
        StatusProcesso().Termina();
        throw;
    }
    StatusProcesso().Avanca(100, "");
    StatusProcesso().Termina();
    return destino;
}

} // namespace folha
