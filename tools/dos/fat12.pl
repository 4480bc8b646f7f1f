#!/usr/bin/perl
# The mini DOS's floppy (tools/dos/minidos), a FAT12 1.44 MB image, both
# ways:
#   fat12.pl write IMAGE RESERVED KERNEL [NAME FILE]...
#       KERNEL (the boot sector and the kernel) at the image's start, zeros
#       to RESERVED sectors (the rest is for the step headers), the boot
#       sector's parameter block, two FATs, the root directory, then each
#       FILE as A:\NAME in clusters of its own in one run, in the order
#       given; prints "NAME SECTOR" for each, its first sector (0 for an
#       empty file).
#   fat12.pl take IMAGE NAME OUT
#       A:\NAME from the image to OUT, by its chain in the first FAT; exit
#       status 2 when there is no such file, 1 when the image is damaged.
#   fat12.pl list IMAGE
#       the root directory's files, "NAME SIZE" a line.
# Every file gets the time the emulated PCs start at, 2000-01-01 12:00:00.
use strict;
use warnings;

use constant {
    SECTOR => 512, SECTORS => 2880, FAT_SECTORS => 9, ROOT_ENTRIES => 224,
    MEDIA => 0xF0, TRACK_SECTORS => 18, HEADS => 2, FATS => 2,
    ENTRY => 32, ARCHIVE => 0x20, END_OF_CHAIN => 0xFFF,
};
use constant ROOT_SECTORS => ROOT_ENTRIES * ENTRY / SECTOR;
use constant STAMP_DATE => (2000 - 1980) << 9 | 1 << 5 | 1;
use constant STAMP_TIME => 12 << 11;

sub fail { print STDERR "fat12.pl: @_\n"; exit 1 }

sub read_file {
    my ($path) = @_;
    open my $f, '<:raw', $path or fail "cannot read $path: $!";
    local $/;
    my $bytes = <$f>;
    return defined $bytes ? $bytes : '';
}

# The 11 bytes of a directory entry's name.
sub entry_name {
    my ($name) = @_;
    my ($base, $ext) = split /\./, uc $name, 2;
    $ext //= '';
    fail "not an 8.3 name: $name" if length $base < 1 || length $base > 8 || length $ext > 3;
    return sprintf '%-8s%-3s', $base, $ext;
}

sub set_fat {
    my ($fat, $cluster, $value) = @_;
    my $at = $cluster + ($cluster >> 1);
    my $word = unpack 'v', substr($$fat, $at, 2);
    $word = $cluster & 1 ? ($word & 0x000F) | ($value << 4) : ($word & 0xF000) | $value;
    substr($$fat, $at, 2) = pack 'v', $word;
}

sub get_fat {
    my ($fat, $cluster) = @_;
    my $word = unpack 'v', substr($fat, $cluster + ($cluster >> 1), 2);
    return $cluster & 1 ? $word >> 4 : $word & 0xFFF;
}

sub layout {
    my ($reserved) = @_;
    my $root = $reserved + FATS * FAT_SECTORS;
    return ($root, $root + ROOT_SECTORS);
}

sub write_image {
    my ($image, $reserved, $kernel_path, @pairs) = @_;
    my $kernel = read_file($kernel_path);
    fail "the kernel does not fit in $reserved reserved sectors" if length $kernel > $reserved * SECTOR;
    my ($root_start, $data_start) = layout($reserved);
    my $clusters = SECTORS - $data_start;
    my $disk = $kernel . "\0" x ($reserved * SECTOR - length $kernel);
    substr($disk, 3, 59) = pack 'a8 v C v C v v C v v v V V C C C V a11 a8',
        'MINIDOS ', SECTOR, 1, $reserved, FATS, ROOT_ENTRIES, SECTORS, MEDIA, FAT_SECTORS,
        TRACK_SECTORS, HEADS, 0, 0, 0, 0, 0x29, 0x20000101, 'NO NAME    ', 'FAT12   ';
    my $fat = "\0" x (FAT_SECTORS * SECTOR);
    set_fat(\$fat, 0, 0xF00 | MEDIA);
    set_fat(\$fat, 1, END_OF_CHAIN);
    my ($dir, $data, $next, %seen) = ('', '', 2);
    while (@pairs) {
        my ($name, $path) = splice @pairs, 0, 2;
        my $entry = entry_name($name);
        fail "two files would be A:\\$name" if $seen{$entry}++;
        fail "more than " . ROOT_ENTRIES . " files" if length $dir >= ROOT_ENTRIES * ENTRY;
        my $bytes = read_file($path);
        my $count = int((length($bytes) + SECTOR - 1) / SECTOR);
        fail "the files do not fit on a 1.44 MB floppy" if $next - 2 + $count > $clusters;
        my $first = $count ? $next : 0;
        for my $i (0 .. $count - 1) {
            set_fat(\$fat, $next + $i, $i == $count - 1 ? END_OF_CHAIN : $next + $i + 1);
        }
        $dir .= pack 'a11 C a10 v v v V', $entry, ARCHIVE, '', STAMP_TIME, STAMP_DATE, $first, length $bytes;
        $data .= $bytes . "\0" x ($count * SECTOR - length $bytes);
        print "$name ", ($count ? $data_start + $first - 2 : 0), "\n";
        $next += $count;
    }
    $disk .= $fat x FATS;
    $disk .= $dir . "\0" x (ROOT_SECTORS * SECTOR - length $dir);
    $disk .= $data;
    $disk .= "\0" x (SECTORS * SECTOR - length $disk);
    open my $o, '>:raw', $image or fail "cannot write $image: $!";
    print $o $disk or fail "cannot write $image: $!";
    close $o or fail "cannot write $image: $!";
}

# The image's root directory entries: [name "NAME.EXT", first cluster, size].
sub root_files {
    my ($disk) = @_;
    my ($reserved, $fats, $root_entries, $fat_sectors) = unpack 'x14 v C v x3 v', $disk;
    fail 'not the mini DOS floppy' unless $reserved && $fats == FATS && $fat_sectors == FAT_SECTORS;
    my ($root_start) = layout($reserved);
    my @files;
    for my $i (0 .. $root_entries - 1) {
        my ($name, $attributes, $cluster, $size) =
            unpack 'a11 C x14 v V', substr($disk, $root_start * SECTOR + $i * ENTRY, ENTRY);
        last if substr($name, 0, 1) eq "\0";
        next if substr($name, 0, 1) eq "\xE5" || $attributes & 0x18;
        my ($base, $ext) = (substr($name, 0, 8), substr($name, 8));
        s/ +$// for $base, $ext;
        push @files, [$ext eq '' ? $base : "$base.$ext", $cluster, $size];
    }
    return ($reserved, @files);
}

sub take {
    my ($image, $name, $out) = @_;
    my $disk = read_file($image);
    my ($reserved, @files) = root_files($disk);
    my ($file) = grep { $_->[0] eq uc $name } @files;
    exit 2 unless $file;
    my (undef, $data_start) = layout($reserved);
    my $fat = substr($disk, $reserved * SECTOR, FAT_SECTORS * SECTOR);
    my ($cluster, $left, $bytes, $steps) = ($file->[1], $file->[2], '', 0);
    while ($left > 0) {
        fail "A:\\$name: its chain ends before its size" if $cluster < 2 || $cluster >= 0xFF7;
        fail "A:\\$name: its chain loops" if ++$steps > SECTORS;
        my $part = $left < SECTOR ? $left : SECTOR;
        $bytes .= substr($disk, ($data_start + $cluster - 2) * SECTOR, $part);
        $left -= $part;
        $cluster = get_fat($fat, $cluster);
    }
    open my $o, '>:raw', $out or fail "cannot write $out: $!";
    print $o $bytes or fail "cannot write $out: $!";
    close $o or fail "cannot write $out: $!";
}

my $command = shift // '';
if ($command eq 'write' && @ARGV >= 3 && @ARGV % 2 == 1) {
    write_image(@ARGV);
} elsif ($command eq 'take' && @ARGV == 3) {
    take(@ARGV);
} elsif ($command eq 'list' && @ARGV == 1) {
    my (undef, @files) = root_files(read_file($ARGV[0]));
    print "$_->[0] $_->[2]\n" for @files;
} else {
    print STDERR "usage: fat12.pl write IMAGE RESERVED KERNEL [NAME FILE]... | take IMAGE NAME OUT | list IMAGE\n";
    exit 1;
}
