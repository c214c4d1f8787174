// Starts `folha serve` on a copy of the demo database for one test file and stops it by its PID; finds
// Debian's chromium. Without chromium or node's packages the tests are skipped, except on CI.
import { spawn, execFileSync } from 'node:child_process';
import { before, after } from 'node:test';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const folha = process.env.FOLHA_BIN || path.join(process.env.BUILD_DIR || path.join(raiz, 'build'), 'folha');

function naPath(nome) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, nome);
    if (fs.existsSync(p)) return p;
  }
  return null;
}
export const chromiumPath = process.env.FOLHA_CHROMIUM || naPath('chromium');

// Why the browser tests cannot run here (null when they can): a skip, or on CI a failure.
export async function faltando() {
  let motivo = null;
  if (!chromiumPath) motivo = 'chromium ausente';
  else if (!fs.existsSync(folha)) motivo = `programa ausente: ${folha}`;
  else {
    try { await import('playwright-core'); } catch { motivo = 'playwright-core ausente (npm ci em tests/e2e)'; }
  }
  if (motivo && process.env.CI === 'true') throw new Error(`testes do navegador impossíveis no CI: ${motivo}`);
  return motivo;
}

// A temporary folder with a demo database, the server on it, and its ready line {url, porta, token, pid}.
// `prepara(banco)` runs on the database before the server takes it (the command line cannot while it serves).
export async function iniciaServidor(extras = [], prepara = null) {
  const pasta = fs.mkdtempSync(path.join(os.tmpdir(), 'folha-e2e-'));
  const banco = path.join(pasta, 'demo.fdb');
  execFileSync(folha, ['init', '--demo', banco], { stdio: ['ignore', 'ignore', 'inherit'] });
  if (prepara) prepara(banco);
  const proc = spawn(folha, ['serve', '--banco', banco, '--porta', '0', '--json', '--vigiar-stdin', ...extras],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  const pronto = await new Promise((ok, falha) => {
    const limite = setTimeout(() => falha(new Error('folha serve não ficou pronto em 30 s')), 30000);
    const linhas = readline.createInterface({ input: proc.stdout });
    linhas.once('line', (l) => { clearTimeout(limite); ok(JSON.parse(l)); });
    proc.once('exit', (c) => { clearTimeout(limite); falha(new Error(`folha serve saiu com ${c}`)); });
  });
  return { pasta, banco, proc, pronto };
}

export async function paraServidor(s) {
  if (!s) return;
  const saiu = new Promise((ok) => s.proc.once('exit', ok));
  if (s.proc.exitCode === null) {
    process.kill(s.pronto.pid, 'SIGTERM');
    const limite = setTimeout(() => { try { process.kill(s.pronto.pid, 'SIGKILL'); } catch {} }, 5000);
    await saiu;
    clearTimeout(limite);
  }
  fs.rmSync(s.pasta, { recursive: true, force: true });
}

// Headless chromium with a fresh profile, nothing fetched from outside.
export async function abreNavegador(pasta) {
  const { chromium } = await import('playwright-core');
  return chromium.launchPersistentContext(path.join(pasta, 'perfil'), {
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run'],
  });
}

export const pastaDeImagens = path.join(process.env.BUILD_DIR || path.join(raiz, 'build-test'), 'e2e');

// The demo server and a browser on its first page for one test file: started before the file's tests
// (with the server's extra arguments and the database's preparation, as iniciaServidor takes them; the
// page opens the launcher unless `abre` is false), closed after them. Nothing starts when `motivo` names
// what is missing.
export async function sessaoDoNavegador({ extras = [], prepara = null, abre = true } = {}) {
  const s = { motivo: await faltando() };
  before(async () => {
    if (s.motivo) return;
    s.servidor = await iniciaServidor(extras, prepara);
    s.navegador = await abreNavegador(s.servidor.pasta);
    s.pagina = s.navegador.pages()[0] || await s.navegador.newPage();
    if (abre) await s.pagina.goto(s.servidor.pronto.url);
  });
  after(async () => {
    await s.navegador?.close();
    await paraServidor(s.servidor);
  });
  return s;
}
