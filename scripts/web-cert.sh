#!/usr/bin/env bash
# `make serve-web-https`: the certificates that let a phone on the local
# network open the page over HTTPS (a service worker, and so installing and
# offline play, needs HTTPS or localhost).
#   scripts/web-cert.sh [DIR]   (default: $PELLORA_WEB_CERT_DIR, else
#                                ~/.local/share/pellora/web-cert)
# DIR/pellora-local-ca.crt is a certificate authority of this machine's own,
# made once; the phone trusts it once (see the README). Its name constraints
# let it vouch only for private-network addresses, localhost and .local names,
# and its key (DIR/pellora-local-ca.key) never leaves DIR. Every run issues a
# fresh server certificate (DIR/server.crt, server.key) for this machine's
# current addresses, signed by that authority.
set -euo pipefail
DIR=${1:-${PELLORA_WEB_CERT_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/pellora/web-cert}}
mkdir -p "$DIR"
chmod 700 "$DIR"
umask 077
cd "$DIR"

if [ ! -f pellora-local-ca.crt ] || [ ! -f pellora-local-ca.key ]; then
  cat > ca.cnf <<'CNF'
[req]
distinguished_name = dn
x509_extensions = ca
prompt = no
[dn]
CN = Pellora local development CA
[ca]
basicConstraints = critical, CA:true, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
nameConstraints = critical, permitted;IP:10.0.0.0/255.0.0.0, permitted;IP:172.16.0.0/255.240.0.0, permitted;IP:192.168.0.0/255.255.0.0, permitted;IP:127.0.0.0/255.0.0.0, permitted;DNS:localhost, permitted;DNS:.local
CNF
  openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 -keyout pellora-local-ca.key \
    -out pellora-local-ca.crt -config ca.cnf 2>/dev/null
  rm ca.cnf
  echo "web-cert: made the local certificate authority $DIR/pellora-local-ca.crt (the phone trusts this one)"
fi

# The names a phone may use for this machine: its private addresses, its .local name, localhost.
names="DNS:localhost,IP:127.0.0.1"
host=$(hostname 2>/dev/null || true)
[ -n "$host" ] && names="$names,DNS:${host%%.*}.local"
for address in $(hostname -I 2>/dev/null || true); do
  case "$address" in
    10.*|192.168.*|172.1[6-9].*|172.2[0-9].*|172.3[01].*) names="$names,IP:$address" ;;
  esac
done
cat > server.cnf <<CNF
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Pellora on ${host:-this machine}
[server]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = $names
CNF
openssl req -new -newkey rsa:2048 -nodes -sha256 -keyout server.key -out server.csr -config server.cnf 2>/dev/null
# Phones refuse server certificates valid for more than 398 days.
openssl x509 -req -in server.csr -CA pellora-local-ca.crt -CAkey pellora-local-ca.key -CAcreateserial \
  -sha256 -days 397 -extfile server.cnf -extensions server -out server.crt 2>/dev/null
rm server.csr server.cnf
echo "web-cert: server certificate for $(echo "$names" | sed "s/DNS://g; s/IP://g") in $DIR"
